// The toolbox's material helpers: the two toon makers and the blend controller.

#include <memory>

#include "DevTools/MyTools/AutoToonMaker.h"
#include "DevTools/MyTools/BlendMaterialController.h"
#include "DevTools/MyTools/ToonMaker.h"
#include "DevTools/MyTools/ToonShading.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/render/Shader.h"

ENGINE_COMPONENT(AutoToonMaker)
ENGINE_COMPONENT(ToonMaker)
ENGINE_COMPONENT(BlendMaterialController)

namespace ToonShading {

// Both makers call this before writing any property. A material that already has
// "_SelfShadingSize" keeps its shader, so a second run does not switch it again. A failed lookup
// is only logged: the colour is still returned and the makers go on to write their properties.
Hsv PrepareMaterial(Engine::Material& material) {
    if (!material.HasProperty("_SelfShadingSize")) {
        if (std::shared_ptr<const Engine::Shader> shader = Engine::Shader::Find(kShaderName)) {
            material.SetShader(std::move(shader));
        } else {
            Engine::Log::Error(std::string("Toon maker: the shader '") + kShaderName +
                               "' is not registered; the material keeps its own shader.");
        }
    }
    Hsv hsv;
    Engine::Color::RGBToHSV(material.MainColor(), hsv.h, hsv.s, hsv.v);
    return hsv;
}

}  // namespace ToonShading

void AutoToonMaker::AutoTooning() {
    for (const std::shared_ptr<Engine::Material>& material : tooningMaterials) {
        if (material == nullptr) continue;
        // Taken before any write to this material, so setting "_BaseColor" below cannot shift the
        // shades computed after it.
        const ToonShading::Hsv hsv = ToonShading::PrepareMaterial(*material);
        // Overwritten for each material, so after the loop these hold the last non-null one; the
        // shades are computed from hsv, not from them.
        m_Hue = hsv.h;
        m_Saturation = hsv.s;
        m_Value = hsv.v;
        // Used for both "_ColorDim" and the shadow colour, which keeps the two equal. With the
        // default changes 0.1 and -0.2, saturation 0.5 and value 0.8 become 0.6 and 0.6.
        const Engine::Color dim = ToonShading::Derived(hsv, secondSaturationChange, secondValueChange);
        material->SetColor("_BaseColor", ToonShading::Derived(hsv, firstSaturationChange, firstValueChange));
        material->SetColor("_ColorDim", dim);
        material->SetFloat("_SelfShadingSize", 0.7f);
        material->SetFloat("_ShadowEdgeSize", 0.0f);
        material->SetFloat("_Flatness", 1.0f);
        material->SetFloat("_LightContribution", lightContribution);
        material->SetFloat(ToonShading::kShadowMode, 1.0f);
        material->SetFloat(ToonShading::kShadowPower, shadowPower);
        material->SetColor(ToonShading::kShadowColor, dim);
    }
}

void ToonMaker::Tooning() {
    for (const std::shared_ptr<Engine::Material>& material : materials) {
        if (material == nullptr) continue;
        const ToonShading::Hsv hsv = ToonShading::PrepareMaterial(*material);
        m_Hue = hsv.h;
        m_Saturation = hsv.s;
        m_Value = hsv.v;
        // Adds the full changes to every shade, so one pair of fields moves the whole palette
        // together. For example, ds 0.1 with fullSaturationChange -0.05 passes 0.05 to Derived;
        // the base colour passes zeros and gets the full changes alone.
        const auto derived = [&](float ds, float dv) {
            return ToonShading::Derived(hsv, ds + fullSaturationChange, dv + fullValueChange);
        };
        // Colours the extra band and also the shadow, whereas AutoTooning gives the shadow its dim
        // colour.
        const Engine::Color extra = derived(extraSaturationChange, extraValueChange);
        material->SetColor("_BaseColor", derived(0.0f, 0.0f));
        material->SetColor("_ColorDim", derived(saturationChange, valueChange));
        material->SetFloat("_SelfShadingSize", selfShadingSize);
        material->SetFloat("_ShadowEdgeSize", 0.0f);
        material->SetFloat("_Flatness", 1.0f);
        material->SetFloat("_CelExtraEnabled", 1.0f);
        material->SetColor("_ColorDimExtra", extra);
        material->SetFloat("_SelfShadingSizeExtra", extraSelfShadingSize);
        material->SetFloat("_ShadowEdgeSizeExtra", 0.0f);
        material->SetFloat("_FlatnessExtra", 1.0f);
        material->SetFloat("_GradientEnabled", 1.0f);
        material->SetColor("_ColorGradient", derived(gradientSaturationChange, gradientValueChange));
        material->SetFloat("_GradientSize", gradientSize);
        material->SetFloat("_LightContribution", lightContribution);
        material->SetFloat(ToonShading::kShadowMode, 1.0f);
        material->SetFloat(ToonShading::kShadowPower, shadowPower);
        material->SetColor(ToonShading::kShadowColor, extra);
    }
}

// The mesh renderer wins when both are set. Callers must check for nullptr, which stands for no
// renderer as well as a missing slot.
Engine::Material* BlendMaterialController::TargetMaterial() {
    Engine::Renderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) renderer = _skinnedMeshRenderer.Get();
    if (renderer == nullptr) return nullptr;
    return renderer->GetMaterial(_materialIndex).get();
}

void BlendMaterialController::UpdateColor(float value) {
    Engine::Material* material = TargetMaterial();
    if (material == nullptr) return;
    // The value is mapped twice: the curve turns it into a gradient position, then the gradient
    // gives the colour at that position.
    material->SetMainColor(_colorGradient.Evaluate(_colorCurve.Evaluate(value)));
}

void BlendMaterialController::UpdateEmmision(float /*value*/, float intensity) {
    Engine::Material* material = TargetMaterial();
    if (material == nullptr) return;
    material->EnableKeyword("_EMISSION");
    const float factor = Engine::Color::LinearToGammaSpace(_emmisionCurve.Evaluate(intensity));
    const Engine::Color start = _emmisionGradient.StartColor();
    // Alpha is scaled along with the colour: factor 0.5 turns a start colour (1, 0.4, 0, 1) into
    // (0.5, 0.2, 0, 0.5).
    material->SetColor("_EmissionColor",
                       Engine::Color(start.r * factor, start.g * factor, start.b * factor, start.a * factor));
}

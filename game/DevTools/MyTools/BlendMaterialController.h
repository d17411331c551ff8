#pragma once
// Drives one material's colour and emission from curves and gradients, for animation and UI events. The
// target is the mesh renderer when set, else the skinned mesh renderer, else nothing (every operation
// then does nothing); the material is that renderer's own instance at _materialIndex (none for a missing
// slot).
//
// - UpdateColor(value): main colour = _colorGradient at (_colorCurve at value).
// - UpdateEmmision(value, intensity): enables "_EMISSION" and sets "_EmissionColor" to the start colour
//   of _emmisionGradient with all four components times the gamma-space form of (_emmisionCurve at
//   intensity). `value` is not used: the emission always takes the gradient's start colour.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

class BlendMaterialController : public Engine::Component {
public:
    BlendMaterialController() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("UpdateColor", &BlendMaterialController::UpdateColor);
    }

    void UpdateColor(float value);
    void UpdateEmmision(float value, float intensity);

    template <class V>
    void Fields(V& v) {
        v("_meshRenderer", _meshRenderer);
        v("_skinnedMeshRenderer", _skinnedMeshRenderer);
        v("_materialIndex", _materialIndex);
        v("_colorCurve", _colorCurve);
        v("_colorGradient", _colorGradient);
        v("_emmisionCurve", _emmisionCurve);
        v("_emmisionGradient", _emmisionGradient);
    }

    // Authored.
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    int _materialIndex = 0;
    Engine::AnimationCurve _colorCurve;
    Engine::Gradient _colorGradient;
    Engine::AnimationCurve _emmisionCurve;
    Engine::Gradient _emmisionGradient;

private:
    Engine::Material* TargetMaterial();
};

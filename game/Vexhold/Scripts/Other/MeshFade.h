#pragma once
// Fades a mesh out: fadeDelay seconds after its first frame (or when Fade is called) every channel of the
// colour of its renderer's material, alpha included, eases toward 0 by clamp01(frame time x roughness)
// per frame. The renderer is the plain or the skinned one on its object, as meshType says; the material
// is the renderer's own instance, so other objects sharing the material keep their colour.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Quenra::Vexhold {

class MeshFade : public Engine::Component {
public:
    enum class MeshType : std::int32_t { MeshRenderer = 0, SkinnedMeshRenderer = 1 };

    template <class V>
    void Fields(V& v) {
        v("meshType", meshType);
        v("fadeDelay", fadeDelay);
        v("roughness", roughness);
    }
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Fade", &MeshFade::Fade);
    }

    void Fade() { fading = true; }
    bool Fading() const { return fading; }
    const std::shared_ptr<Engine::Material>& FadedMaterial() const { return material; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Authored.
    MeshType meshType = MeshType::MeshRenderer;
    float fadeDelay = 0.0f;   // seconds after the first frame
    float roughness = 10.0f;  // easing rate per second

    // Runtime.
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::shared_ptr<Engine::Material> material;
    Engine::Color defaultColor;
    bool fading = false;
};

}  // namespace Quenra::Vexhold

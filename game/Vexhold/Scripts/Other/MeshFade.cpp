/*
 * Looks up the material once, schedules Fade, then recolours each frame while fading is set. The
 * material's colour is the fade's only progress: each frame starts from what the last one wrote.
 */
#include "Vexhold/Scripts/Other/MeshFade.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::MeshFade)

namespace Quenra::Vexhold {

void MeshFade::OnFirstFrame() {
    meshRenderer = Engine::Ref<Engine::MeshRenderer>(Owner()->GetComponent<Engine::MeshRenderer>());
    skinnedMeshRenderer =
        Engine::Ref<Engine::SkinnedMeshRenderer>(Owner()->GetComponent<Engine::SkinnedMeshRenderer>());
    // If the chosen kind is absent, material stays null and OnFrame does nothing.
    Engine::Renderer* renderer = meshType == MeshType::MeshRenderer
                                     ? static_cast<Engine::Renderer*>(meshRenderer.Get())
                                     : static_cast<Engine::Renderer*>(skinnedMeshRenderer.Get());
    if (renderer != nullptr) material = renderer->GetMaterial();
    if (material != nullptr) defaultColor = material->MainColor();
    // The string matches the name bound in RegisterOperations.
    CallLater("Fade", fadeDelay);
}

void MeshFade::OnFrame() {
    if (!fading || material == nullptr) return;
    // At 0.02 s and roughness 10, t is 0.2: a channel goes 1, 0.8, 0.64. The clamp stops long
    // frames overshooting below 0.
    const float t = Engine::Mathf::Clamp01(Engine::Time::Delta() * roughness);
    const Engine::Color c = material->MainColor();
    material->SetMainColor(
        {c.r + (0 - c.r) * t, c.g + (0 - c.g) * t, c.b + (0 - c.b) * t, c.a + (0 - c.a) * t});
}

}  // namespace Quenra::Vexhold

/*
 * Flashes an overlay by setting its group's alpha in Show and letting OnFrame bring it down. Both
 * go through Group, which finds the CanvasGroup on first need, so Show does not depend on
 * OnFirstFrame having run.
 */
#include "Vexhold/Scripts/UI/DamageIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::DamageIndicator)

namespace Quenra::Vexhold {

Engine::CanvasGroup* DamageIndicator::Group() {
    if (screenEffects.Get() == nullptr)
        screenEffects = Engine::Ref<Engine::CanvasGroup>(Owner()->GetComponent<Engine::CanvasGroup>());
    return screenEffects.Get();
}

float DamageIndicator::Alpha() const {
    const Engine::CanvasGroup* group = screenEffects.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void DamageIndicator::OnFirstFrame() {
    if (Engine::CanvasGroup* group = Group()) group->SetAlpha(0.0f);
}

void DamageIndicator::OnFrame() {
    Engine::CanvasGroup* group = Group();
    if (group == nullptr || group->Alpha() == 0.0f) return;
    const float a = group->Alpha();
    // With alpha 0.4, fadeSpeed 2 and a frame of 0.1 s, the factor is 0.2 and alpha drops to 0.32.
    // The clamp keeps a long frame from pushing alpha below 0.
    group->SetAlpha(a + (0.0f - a) * Engine::Mathf::Clamp01(Engine::Time::Delta() * fadeSpeed));
}

void DamageIndicator::Show() {
    if (Engine::CanvasGroup* group = Group()) group->SetAlpha(alpha);
}

}  // namespace Quenra::Vexhold

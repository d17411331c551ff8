/*
 * Adds a scale tween to ButtonUI's press and unpress hooks. Each override calls the base first,
 * because the base keeps the flags that the pointer handlers test.
 */
#include "GameAssets/Scripts/UI/AnimatedButtonUI.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

ENGINE_COMPONENT(Morvent::UI::AnimatedButtonUI)

namespace Morvent::UI {

namespace {

// The snap fixes the start value, so a release halfway through the press tween starts from 0.9,
// not from a scale such as 0.95.
void SnapAndTween(Engine::Transform* transform, float from, float to) {
    transform->SetLocalScale(Engine::Vector3(from, from, from));
    Engine::Tween::Scale(transform, to, AnimatedButtonUI::ScaleDuration)
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled();
}

}  // namespace

void AnimatedButtonUI::OnCreate() {
    ButtonUI::OnCreate();
    scaleMultiplier = ScaleMultiplier;
}

void AnimatedButtonUI::OnPress() {
    ButtonUI::OnPress();
    SnapAndTween(GetTransform(), 1.0f, scaleMultiplier);
}

void AnimatedButtonUI::OnUnpress() {
    ButtonUI::OnUnpress();
    SnapAndTween(GetTransform(), scaleMultiplier, 1.0f);
}

}  // namespace Morvent::UI

/*
 * Lights the mark on the side the player was hit from. A damage event supplies player and
 * attacker, DirectionOf turns the camera's heading and the attacker's position into one of four
 * sides, and ShowIndicator restarts the fade of the matching mark. Each indicator keeps its own
 * routine, so hits from two sides can show together.
 */
#include "GameAssets/Scripts/UI/DamageIndicatorController.h"

#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/FirstPersonController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::DamageIndicatorController)

namespace Morvent::UI {

namespace {

// Drops the height, so that looking up or down, or an attacker on another level, does not change
// the side.
Engine::Vector3 Horizontal(Engine::Vector3 v) {
    return Engine::Vector3{v.x, 0.0f, v.z}.Normalized();
}

}  // namespace

DamageIndicatorController::Direction DamageIndicatorController::DirectionOf(Engine::Vector3 cameraPosition,
                                                                            Engine::Vector3 cameraForward,
                                                                            Engine::Vector3 attacker) {
    const Engine::Vector3 toAttacker = Horizontal(attacker - cameraPosition);
    const Engine::Vector3 forward = Horizontal(cameraForward);
    const float a = Engine::Vector3::SignedAngle(forward, toAttacker, Engine::Vector3::Up());
    // Each side spans 90 degrees and includes its lower bound: -45 is Top, 45 is Right, -135 is
    // Left. An attacker at 100 degrees gives Right, and one at 170 or -170 falls through to
    // Bottom.
    if (a >= -45.0f && a < 45.0f) return Direction::Top;
    if (a >= 45.0f && a < 135.0f) return Direction::Right;
    if (a >= -135.0f && a < -45.0f) return Direction::Left;
    return Direction::Bottom;
}

void DamageIndicatorController::OnCreate() {
    for (Indicator& indicator : indicators) {
        if (Engine::CanvasGroup* sprite = indicator.sprite.Get()) sprite->SetAlpha(0.0f);
    }
    EventBus::PlayerDamageReceived.AddListener(this, &DamageIndicatorController::OnPlayerDamageReceived);
}

void DamageIndicatorController::OnDestroy() {
    EventBus::PlayerDamageReceived.RemoveListener(this, &DamageIndicatorController::OnPlayerDamageReceived);
}

void DamageIndicatorController::OnPlayerDamageReceived(Quenra::Vexhold::Actor* player,
                                                       Quenra::Vexhold::Actor* attacker) {
    if (player == nullptr || attacker == nullptr) return;
    const auto* controller = player->Owner()->GetComponent<Quenra::Vexhold::FirstPersonController>();
    if (controller == nullptr) return;
    const Engine::Transform* view = controller->CameraRig();
    if (view == nullptr) return;
    ShowIndicator(DirectionOf(view->Position(), view->Forward(), attacker->GetTransform()->Position()));
}

void DamageIndicatorController::ShowIndicator(Direction direction) {
    for (Indicator& indicator : indicators) {
        if (indicator.direction != direction) continue;
        // The earlier fade is stopped first, or both routines would write different opacities to
        // the same sprite.
        Engine::StopRoutine(indicator.fadeRoutine);
        indicator.fadeRoutine = Engine::StartRoutine(this, ShowIndicatorRoutine(indicator.sprite));
        return;
    }
}

Engine::Routine DamageIndicatorController::ShowIndicatorRoutine(Engine::Ref<Engine::CanvasGroup> sprite) {
    if (sprite.IsAlive()) sprite->SetAlpha(1.0f);
    co_await Engine::Wait::Seconds(kHoldSeconds);
    // t is both the time faded and the opacity lost, so at 0.25 the mark stands at 0.75. The last
    // step usually carries t past 1 without landing on it, hence the write of 0 after the loop.
    for (float t = 0.0f; t <= 1.0f; t += Engine::Time::Delta()) {
        if (sprite.IsAlive()) sprite->SetAlpha(1.0f - t);
        co_await Engine::Wait::NextFrame();
    }
    if (sprite.IsAlive()) sprite->SetAlpha(0.0f);
}

}  // namespace Morvent::UI

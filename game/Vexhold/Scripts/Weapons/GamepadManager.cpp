/*
 * Claims one shared slot for the live manager and turns vibration requests into motor speeds,
 * which a delayed call by name brings back to zero.
 */
#include "Vexhold/Scripts/Weapons/GamepadManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"

ENGINE_COMPONENT(Quenra::Vexhold::GamepadManager)

namespace Quenra::Vexhold {

void GamepadManager::OnFirstFrame() {
    if (instance.IsAlive() && instance.Get() != this) {
        Engine::Destroy(Owner());
        return;
    }
    instance = Engine::Ref<GamepadManager>(this);
}

void GamepadManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and without this check it could clear the slot the
    // live manager holds.
    if (instance.Get() == this) instance.Reset();
}

void GamepadManager::BeginVibration(float rightMotorFrequency, float leftMotorFrequency, float duration) {
    Engine::Gamepad::SetCurrentMotorSpeeds(leftMotorFrequency, rightMotorFrequency);
    CallLater("EndVibration", duration);
}

void GamepadManager::EndVibration() {
    Engine::Gamepad::SetCurrentMotorSpeeds(0.0f, 0.0f);
}

}  // namespace Quenra::Vexhold

#pragma once
// Drives the rumble motors of the current gamepad for shots and explosions. One per scene: the first is
// Instance, a later one removes its own object before its first frame. On a phone without a gamepad the
// motor calls do nothing, and only the scheduled end runs.
//
// A new vibration replaces the motor speeds at once and schedules its own end ("EndVibration", a delayed
// call by name), so an earlier end can stop a later vibration early.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class GamepadManager : public Engine::Component {
public:
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("EndVibration", &GamepadManager::EndVibration);
    }

    static GamepadManager* Instance() { return instance.Get(); }

    // Low-frequency motor = `leftMotorFrequency`, high-frequency motor = `rightMotorFrequency` (each
    // 0..1), then EndVibration after `duration` seconds.
    void BeginVibration(float rightMotorFrequency, float leftMotorFrequency, float duration);
    void Vibrate(float right, float left) { BeginVibration(right, left, 0.1f); }
    // Both motors to 0.
    void EndVibration();

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<GamepadManager> instance;
};

}  // namespace Quenra::Vexhold

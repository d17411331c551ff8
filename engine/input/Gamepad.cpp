/*
 * Keeps one non-owning pointer to the current gamepad and routes the static rumble call to it;
 * each instance stores its clamped speeds before handing them to its backend override.
 */
#include "engine/input/Gamepad.h"

#include "engine/math/Mathf.h"

namespace Engine {
namespace {
Gamepad* current = nullptr;
}

Gamepad::~Gamepad() {
    // Another gamepad may be installed by now; it stays.
    if (current == this) current = nullptr;
}

Gamepad* Gamepad::Current() {
    return current;
}

void Gamepad::SetCurrent(Gamepad* gamepad) {
    current = gamepad;
}

void Gamepad::SetCurrentMotorSpeeds(float lowSpeed, float highSpeed) {
    if (current) current->SetMotorSpeeds(lowSpeed, highSpeed);
}

void Gamepad::SetMotorSpeeds(float lowSpeed, float highSpeed) {
    // NaN reads as stopped.
    low = lowSpeed == lowSpeed ? Mathf::Clamp01(lowSpeed) : 0.0f;
    high = highSpeed == highSpeed ? Mathf::Clamp01(highSpeed) : 0.0f;
    ApplyMotorSpeeds(low, high);
}

}  // namespace Engine

/*
 * Turns a dragged finger's position into a look delta in two stages. Pointer events only store the
 * owner's latest position, and the frame step measures the travel since the frame before, scales
 * and curves it, and publishes it. Several drag events within one frame therefore add up to a
 * single delta.
 */
#include "MobileInput/Scripts/LookJoystick.h"

#include "GameAssets/Scripts/Constants.h"
#include "MobileInput/Scripts/InputParameters.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Kettrel::MobileInput::LookJoystick)

namespace Kettrel::MobileInput {

const InputParameters* LookJoystick::Parameters() const {
    return InputParameters::Instance();
}

void LookJoystick::OnBeginDrag(const Engine::PointerEventData& data) {
    BeginSteer(data);
}

void LookJoystick::OnDrag(const Engine::PointerEventData& data) {
    Steer(data);
}

void LookJoystick::OnEndDrag(const Engine::PointerEventData& data) {
    EndSteer(data);
}

bool LookJoystick::BeginSteer(const Engine::PointerEventData& data) {
    if (isPressed) return false;
    isPressed = true;
    ownerPointer = data.pointerId;
    ownerIsMouse = data.mouse;
    inputPosition = data.position;
    // Both points start at the press, so taking the look never produces a jump.
    lastInputPosition = data.position;
    return true;
}

bool LookJoystick::IsOwnedBy(const Engine::PointerEventData& data) const {
    // The id alone is not enough: mouse and touch pointers are told apart by the second test.
    return isPressed && ownerPointer == data.pointerId && ownerIsMouse == data.mouse;
}

void LookJoystick::Steer(const Engine::PointerEventData& data) {
    if (IsOwnedBy(data)) inputPosition = data.position;
}

void LookJoystick::EndSteer(const Engine::PointerEventData& data) {
    if (IsOwnedBy(data)) Release();
}

void LookJoystick::Release() {
    isPressed = false;
    direction = Engine::Vector2::Zero();
    // The travel restarts from the next owner's first point.
    lastInputPosition = inputPosition;
}

float LookJoystick::Curve(float component, float exponent) {
    if (component == 0.0f) return 0.0f;
    return Engine::Mathf::Sign(component) * Engine::Mathf::Pow(Engine::Mathf::Abs(component), exponent);
}

void LookJoystick::OnFrame() {
    const InputParameters* tuning = Parameters();
    if (tuning == nullptr) {
        if (!reportedMissingParameters) {
            Engine::Log::Error(
                "LookJoystick: Parameters/InputParameters is missing; the look area stays still.");
            reportedMissingParameters = true;
        }
        // Keeps following the finger, so travel made without tuning is not released as one jump
        // later.
        lastInputPosition = inputPosition;
        direction = delta = Engine::Vector2::Zero();
        return;
    }
    // Pixels since the last frame, counted in pixels of the 1920 x 1080 reference screen.
    direction = inputPosition - lastInputPosition;
    direction.x *= tuning->LookXSensitivity() / Morvent::Constants::ScreenWidthAspect();
    direction.y *= tuning->LookYSensitivity() / Morvent::Constants::ScreenHeightAspect();
    // The curve comes after the gain, so the gain is bent too: with exponent 2, a scaled travel of
    // -3 becomes -9.
    direction.x = Curve(direction.x, tuning->ExponentialFactor());
    direction.y = Curve(direction.y, tuning->ExponentialFactor());
    lastInputPosition = inputPosition;

    if (tuning->UseLookInterpolation()) {
        // With rate 10 and a 0.02 s frame the delta closes 0.2 of the gap, so 0 moves to 1 when
        // the target is 5. The clamp stops a long frame from overshooting.
        delta +=
            (direction - delta) * Engine::Mathf::Clamp01(tuning->LookInterpolation() * Engine::Time::Delta());
    } else {
        delta = direction;
    }
}

}  // namespace Kettrel::MobileInput

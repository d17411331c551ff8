/*
 * Turns pointer events into fire, aim and steering actions. The press and the drag are tracked by
 * separate flags, and each has one ending method, EndPress and EndDrag, shared by the normal
 * pointer event and OnDisable. Those methods return at once when their flag is clear, so an ending
 * that arrives twice acts once.
 */
#include "MobileInput/Scripts/FireButton.h"

#include "GameAssets/Scripts/UI/UIController.h"
#include "MobileInput/Scripts/AimButton.h"
#include "MobileInput/Scripts/LookJoystick.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Canvas.h"

ENGINE_COMPONENT(Kettrel::MobileInput::FireButton)

namespace Kettrel::MobileInput {

void FireButton::OnFirstFrame() {
    if (stationary) return;
    if (const Engine::RectTransform* background = backgroundObject.Get()) {
        backgroundInitialPosition = background->AnchoredPosition();
    }
    // The game's root canvas; without the screen host, the canvas this button is drawn on.
    Engine::Canvas* canvas = nullptr;
    if (const Morvent::UI::UIController* screens = Morvent::UI::UIController::Instance())
        canvas = screens->Canvas();
    if (canvas == nullptr) canvas = Engine::FindCanvas(Owner());
    const float factor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // OnDrag divides by this value, so zero and negative factors are replaced by 1.
    scaleFactor = factor > 0.0f ? factor : 1.0f;
}

void FireButton::PressAim() {
    if (AimButton* aim = aimButton.Get()) aim->ForceClick();
}

void FireButton::OnPointerDown(const Engine::PointerEventData& /*data*/) {
    // A second finger going down while the button is held raises no second Started.
    if (isPressed) return;
    isPressed = true;
    Started.Invoke();
    if (stationary) return;
    const MobileInputController* hub = MobileInputController::Instance();
    // Must be read before PressAim, which can change the hub's state.
    isLastAimed = hub != nullptr && hub->isAiming;
    if (!isLastAimed) PressAim();
}

void FireButton::OnPointerUp(const Engine::PointerEventData& /*data*/) {
    EndPress();
}

void FireButton::EndPress() {
    if (!isPressed) return;
    // Cleared before Ended is raised, so a listener that disables the button does not end the
    // press twice.
    isPressed = false;
    Ended.Invoke();
    if (stationary) return;
    const MobileInputController* hub = MobileInputController::Instance();
    // If the aim was switched off during the hold, isAiming is false here and no press is sent,
    // which would turn it on again.
    if (hub != nullptr && hub->isAiming && !isLastAimed) PressAim();
}

void FireButton::OnBeginDrag(const Engine::PointerEventData& data) {
    if (stationary) return;
    dragging = true;
    LookJoystick* look = lookJoystick.Get();
    steering = look != nullptr && look->BeginSteer(data);
    // The event data is copied because OnDisable has none to hand to EndSteer.
    if (steering) steerer = data;
}

void FireButton::OnDrag(const Engine::PointerEventData& data) {
    if (stationary) return;
    if (LookJoystick* look = lookJoystick.Get(); look != nullptr && steering) look->Steer(data);
    if (Engine::RectTransform* background = backgroundObject.Get()) {
        // The movement is converted to canvas units: a delta of 30 at scale factor 2 moves the
        // background by 15.
        background->SetAnchoredPosition(background->AnchoredPosition() + data.delta / scaleFactor);
    }
}

void FireButton::OnEndDrag(const Engine::PointerEventData& /*data*/) {
    if (stationary) return;
    EndDrag();
}

void FireButton::EndDrag() {
    if (!dragging) return;
    dragging = false;
    if (steering) {
        if (LookJoystick* look = lookJoystick.Get()) look->EndSteer(steerer);
        steering = false;
    }
    if (Engine::RectTransform* background = backgroundObject.Get()) {
        background->SetAnchoredPosition(backgroundInitialPosition);
    }
}

void FireButton::OnDisable() {
    // Press and drag are independent, so both are ended; a held finger need not have begun a drag.
    EndPress();
    EndDrag();
}

}  // namespace Kettrel::MobileInput

#pragma once
// A fire button of the touch controls: raises Started when a finger goes down on it and Ended when that
// finger lifts. A stationary one does nothing else. A movable one (stationary off) also aims while held and
// steers the view while dragged:
// - press: when the hub is not aiming, it presses the aim button, so firing also aims; release: it presses
//   the aim button again only when that press turned the aim on, so an aim that was on before stays on;
// - drag: its finger steers the look area while it owns it (it takes the look at the drag's begin only when
//   no other finger holds it, and lets it go at the drag's end), and the button's background follows the
//   finger, returning to its place when the drag ends.
// A press ends as a release would (Ended, the aim restored) also when the button is hidden or disabled
// while held, so firing never sticks; the dispatcher ends a lost (cancelled) finger with a release.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Kettrel::MobileInput {

class AimButton;
class LookJoystick;

class FireButton : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IBeginDragHandler,
                   public Engine::IDragHandler,
                   public Engine::IEndDragHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("stationary", stationary);
        v("backgroundObject", backgroundObject);
        v("lookJoystick", lookJoystick);
        v("aimButton", aimButton);
    }

    Engine::Event<> Started;
    Engine::Event<> Ended;

    bool Stationary() const { return stationary; }
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void PressAim();
    void EndPress();
    void EndDrag();

    // Authored.
    bool stationary = false;                              // a plain button: no aim, no steering
    Engine::Ref<Engine::RectTransform> backgroundObject;  // the movable background that follows the finger
    Engine::Ref<LookJoystick> lookJoystick;               // the look area it steers
    Engine::Ref<AimButton> aimButton;                     // the aim toggle it presses

    // Runtime.
    Engine::Vector2 backgroundInitialPosition;  // anchored position, canvas pixels
    float scaleFactor = 1.0f;                   // the root canvas's scale factor (screen / canvas pixels)
    bool isLastAimed = false;                   // the hub was aiming when the press began
    bool isPressed = false;
    bool dragging = false;             // a drag of this button runs
    bool steering = false;             // that drag owns the look
    Engine::PointerEventData steerer;  // the pointer of that drag
};

}  // namespace Kettrel::MobileInput

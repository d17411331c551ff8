#pragma once
// The look area of the touch controls: a drag surface (its object needs a hit-target graphic) that turns
// the travel of the finger dragging it into a per-frame look delta. The delta is in degrees for that frame:
// x yaw (right positive), y pitch (up positive). The player's input reads Direction() every frame.
//
// Every frame: the pixels travelled since the last frame are scaled to the 1920 x 1080 reference screen
// and by the sensitivities of InputParameters, bent by the power curve |c|^exponentialFactor (sign kept),
// and, with smoothing on, approached at the smoothing rate (clamp01(rate x frame time) per frame).
//
// One finger owns the look at a time: the area's own drag or a movable fire button's drag takes it with
// BeginSteer when it is free, and only that finger moves it (Steer) and lets it go (EndSteer). A drag that
// begins while another finger owns the look steers nothing, so two thumbs never fight over the view.
// Hiding or disabling the area lets the look go.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace Kettrel::MobileInput {

class InputParameters;

class LookJoystick : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    template <class V>
    void Fields(V&) {}

    // This frame's look delta (degrees of yaw and pitch).
    Engine::Vector2 Direction() const { return delta; }
    bool IsPressed() const { return isPressed; }

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    // Takes the look for the pointer of `data` when no pointer owns it; false (and nothing changes) when
    // another one does. The pointer's position becomes the start of the travel.
    bool BeginSteer(const Engine::PointerEventData& data);
    // Moves the owning pointer's point (screen pixels); other pointers are ignored.
    void Steer(const Engine::PointerEventData& data);
    // Lets the look go when the pointer of `data` owns it: no longer held, this frame's travel zero.
    void EndSteer(const Engine::PointerEventData& data);
    bool IsOwnedBy(const Engine::PointerEventData& data) const;
    // Lets the look go whoever owns it.
    void Release();

    // The curve of one component: |c|^exponent with the sign of c. Zero stays zero whatever the exponent,
    // so an exponent of 0 cannot turn a still finger into a constant spin.
    static float Curve(float component, float exponent);

protected:
    void OnFrame() override;
    void OnDisable() override { Release(); }

private:
    const InputParameters* Parameters() const;

    // Runtime.
    Engine::Vector2 direction;          // this frame's curved travel, degrees
    Engine::Vector2 delta;              // the output: direction, smoothed when asked
    Engine::Vector2 inputPosition;      // the finger, screen pixels
    Engine::Vector2 lastInputPosition;  // the finger at the last frame, screen pixels
    bool isPressed = false;
    int ownerPointer = 0;  // the pointer that owns the look while isPressed
    bool ownerIsMouse = false;
    bool reportedMissingParameters = false;
};

}  // namespace Kettrel::MobileInput

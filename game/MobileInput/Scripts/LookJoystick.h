#pragma once
// The look area of the touch controls: a drag surface (its object needs a hit-target graphic) that turns
// the travel of the finger dragging it into a per-frame look delta. The delta is in degrees for that frame:
// x yaw (right positive), y pitch (up positive). The player's input reads Direction() every frame.
//
// Every frame: the pixels travelled since the last frame are scaled to the 1920 x 1080 reference screen
// and by the sensitivities of InputParameters, bent by the power curve |c|^exponentialFactor (sign kept),
// and, with smoothing on, approached at the smoothing rate (clamp01(rate x frame time) per frame).
//
// One finger drives the area at a time: a drag that begins while it is held is ignored. A movable fire
// button steers the view with its own finger through SetInputPosition and Release.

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

    // Moves the steering finger's point (screen pixels), as a drag of the area would.
    void SetInputPosition(Engine::Vector2 position) { inputPosition = position; }
    // Ends the steering: the area is no longer held and this frame's curved travel is zero.
    void Release();

    // The curve of one component: |c|^exponent with the sign of c. Zero stays zero whatever the exponent,
    // so an exponent of 0 cannot turn a still finger into a constant spin.
    static float Curve(float component, float exponent);

protected:
    void OnFrame() override;

private:
    const InputParameters* Parameters() const;

    // Runtime.
    Engine::Vector2 direction;          // this frame's curved travel, degrees
    Engine::Vector2 delta;              // the output: direction, smoothed when asked
    Engine::Vector2 inputPosition;      // the finger, screen pixels
    Engine::Vector2 lastInputPosition;  // the finger at the last frame, screen pixels
    bool isPressed = false;
    bool reportedMissingParameters = false;
};

}  // namespace Kettrel::MobileInput

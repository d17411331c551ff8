#pragma once
// The aim toggle of the touch controls: raises Pressed when a finger goes down on it (its object needs a
// hit-target graphic). The hub flips its aim state on every Pressed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Kettrel::MobileInput {

class AimButton : public Engine::Component, public Engine::IPointerDownHandler {
public:
    AimButton() { SkipFrameCalls(); }

    template <class V>
    void Fields(V&) {}

    Engine::Event<> Pressed;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    // Raises Pressed as a touch would (a movable fire button presses the aim this way).
    void ForceClick();
};

}  // namespace Kettrel::MobileInput

#pragma once
// The jump button of the touch controls: raises Down when a finger goes down on it and Up when that
// finger lifts (its object needs a hit-target graphic). A press held while the button is hidden or disabled
// ends there with Up, so the flag it holds never sticks.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Kettrel::MobileInput {

class JumpButton : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler {
public:
    JumpButton() { SkipFrameCalls(); }

    template <class V>
    void Fields(V&) {}

    Engine::Event<> Down;
    Engine::Event<> Up;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool isPressed = false;
};

}  // namespace Kettrel::MobileInput

#pragma once
// Deactivates its own scene object when an animation event calls its operation "Off".

#include "engine/core/Component.h"

class AnimationOffEvent : public Engine::Component {
public:
    AnimationOffEvent() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Off", &AnimationOffEvent::Off);
    }

    void Off();
};

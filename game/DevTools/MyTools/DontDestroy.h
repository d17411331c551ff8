#pragma once
// Keeps its scene object across scene loads from its creation on (a child is first made a root, keeping
// its world pose).

#include "engine/core/Component.h"

class DontDestroy : public Engine::Component {
public:
    DontDestroy() { SkipFrameCalls(); }

protected:
    void OnCreate() override;
};

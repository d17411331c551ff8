#pragma once
// Detaches an authored child object when it is created and makes it a root object of its scene, keeping
// its world position, rotation and scale (effects that must stay behind when their parent moves).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"

namespace Morvent {

class Unchild : public Engine::Component {
public:
    Unchild() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("child", child);
    }

    // Authored.
    Engine::Ref<Engine::Transform> child;  // the object to detach

protected:
    void OnCreate() override;
};

}  // namespace Morvent

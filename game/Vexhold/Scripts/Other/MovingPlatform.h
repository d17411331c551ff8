#pragma once
// Moves its object back and forth about where it started: on each chosen axis the offset is
// distance x 0.5 x sin(time x speed). A practice target on the object (or below it) stops the motion
// while it is knocked down.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

class ShootingSheet;

class MovingPlatform : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("distance", distance);
        v("speed", speed);
        v("x", x);
        v("y", y);
        v("z", z);
    }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Authored.
    float distance = 0.0f;  // units, end to end
    float speed = 0.0f;     // radians per second of game time
    bool x = false;
    bool y = false;
    bool z = false;

    // Runtime.
    Engine::Vector3 position;  // the offset of this frame
    Engine::Vector3 defaultPosition;
    Engine::Ref<ShootingSheet> shootingSheet;
};

}  // namespace Quenra::Vexhold

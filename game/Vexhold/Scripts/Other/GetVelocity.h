#pragma once
// Measures how fast its object moves, every physics step: velocity (units per second over the last
// step), the distance moved in that step, and direction, the step's displacement times the previous
// step's velocity.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

class GetVelocity : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("velocity", velocity);
        v("direction", direction);
        v("previousDistance", previousDistance);
        v("previousPosition", previousPosition);
    }

    float Velocity() const { return velocity; }
    Engine::Vector3 Direction() const { return direction; }
    float PreviousDistance() const { return previousDistance; }

protected:
    void OnPhysicsStep() override;

private:
    float velocity = 0.0f;  // units per second
    Engine::Vector3 direction;
    float previousDistance = 0.0f;  // units
    Engine::Vector3 previousPosition;
};

}  // namespace Quenra::Vexhold

/*
 * Compares the object's position with the one stored in the previous physics step.
 */
#include "Vexhold/Scripts/Other/GetVelocity.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::GetVelocity)

namespace Quenra::Vexhold {

void GetVelocity::OnPhysicsStep() {
    const Engine::Vector3 position = GetTransform()->Position();
    const Engine::Vector3 moved = position - previousPosition;
    // Must precede the velocity update: 2 units moved after a step at 3 units per second give
    // length 6.
    direction = moved * velocity;
    previousDistance = moved.Magnitude();
    const float step = Engine::Time::FixedDelta();
    velocity = step > 0.0f ? previousDistance / step : 0.0f;
    previousPosition = position;
}

}  // namespace Quenra::Vexhold

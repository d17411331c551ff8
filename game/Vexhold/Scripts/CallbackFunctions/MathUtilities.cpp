/*
 * Maps an authored axis to its unit vector and builds the decal rotation from that vector.
 */
#include "Vexhold/Scripts/CallbackFunctions/MathUtilities.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Quenra::Vexhold {

Engine::Vector3 MathUtilities::GetVector3Direction(Vector3Direction direction) {
    switch (direction) {
        case Vector3Direction::forward:
            return Engine::Vector3::Forward();
        case Vector3Direction::back:
            return Engine::Vector3::Back();
        case Vector3Direction::right:
            return Engine::Vector3::Right();
        case Vector3Direction::left:
            return Engine::Vector3::Left();
        case Vector3Direction::up:
            return Engine::Vector3::Up();
        case Vector3Direction::down:
            return Engine::Vector3::Down();
    }
    // Reached when a stored number matches no enumerator, such as 6, which the enum's underlying
    // integer can still hold.
    return Engine::Vector3::Zero();
}

Engine::Quaternion MathUtilities::GetFromToRotation(const Engine::RaycastHit& hit,
                                                    Vector3Direction direction) {
    // With up and a wall normal of (1, 0, 0), this is a quarter turn about the z axis.
    return Engine::Quaternion::FromToRotation(GetVector3Direction(direction), hit.normal);
}

}  // namespace Quenra::Vexhold

#pragma once
// Small vector helpers of the hit resolution: the unit vector of a named axis, the rotation that lays a
// decal's axis onto a hit surface, and the component-wise product.

#include "Vexhold/Scripts/CallbackFunctions/Vector3Direction.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
struct RaycastHit;
}  // namespace Engine

namespace Quenra::Vexhold {

class MathUtilities {
public:
    MathUtilities() = delete;

    // forward (0, 0, 1), back (0, 0, -1), right (1, 0, 0), left (-1, 0, 0), up (0, 1, 0), down (0, -1, 0);
    // zero for any other value.
    static Engine::Vector3 GetVector3Direction(Vector3Direction direction);
    // The rotation turning the unit vector of `direction` onto the hit's surface normal.
    static Engine::Quaternion GetFromToRotation(const Engine::RaycastHit& hit, Vector3Direction direction);
    static Engine::Vector3 MultiplyVectors(const Engine::Vector3& a, const Engine::Vector3& b) {
        return Engine::Vector3::Scale(a, b);
    }
};

}  // namespace Quenra::Vexhold

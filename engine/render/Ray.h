#pragma once
// A half-line in world space: an origin and a unit direction. Cameras make them from screen points.

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();  // unit length when made by the engine

    constexpr Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    // The point `distance` world units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine

/*
 * Teaches GoogleTest to print the math types and supplies comparisons that suit them. Near and
 * SameRotation return an AssertionResult, so a failing EXPECT_TRUE shows both values and the
 * tolerance or angle instead of just "false". They reject a non-finite actual value before
 * measuring, and their messages use the same PrintTo overloads as ordinary assertions.
 */
#pragma once
// Printing and tolerance helpers shared by the math tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The PrintTo overloads must stay in the namespace of the types they print, since GoogleTest finds
// them by argument-dependent lookup; elsewhere they would be passed over without an error.
inline void PrintTo(Vector2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace Engine

namespace MathTest {

inline bool Finite(Engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The tolerance bounds the straight-line distance, not each component. Only the actual value is
// tested for being finite, so expected values must be sensible.
inline testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected,
                                     float tolerance = 1e-5f) {
    if (Finite(actual) && Engine::Vector3::Distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << testing::PrintToString(expected);
}

inline testing::AssertionResult Near(Engine::Vector2 actual, Engine::Vector2 expected,
                                     float tolerance = 1e-5f) {
    // Spelled out here because Finite has overloads only for Vector3 and Quaternion.
    if (std::isfinite(actual.x) && std::isfinite(actual.y) &&
        Engine::Vector2::Distance(actual, expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << testing::PrintToString(expected);
}

// Same rotation (q and -q alike), to `degrees`.
inline testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected,
                                             float degrees = 0.01f) {
    // Compares by angle, since opposite signs of all four components describe one rotation and a
    // componentwise test would reject it.
    if (Finite(actual) && Engine::Quaternion::Angle(actual, expected) <= degrees)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(actual) << " differs from " << testing::PrintToString(expected) << " by "
           << Engine::Quaternion::Angle(actual, expected) << " degrees";
}

// The length is the root of the dot product with itself. A NaN makes the comparison false, so it
// never counts as unit length.
inline bool IsUnit(Engine::Quaternion q, float tolerance = 1e-5f) {
    return std::fabs(std::sqrt(Engine::Quaternion::Dot(q, q)) - 1.0f) <= tolerance;
}

// Difference of two angles in degrees on the circle, in [0, 180].
inline float AngleGap(float a, float b) {
    // fmod removes whole turns, and a gap above half a turn is measured the other way round: 350
    // and 10 differ by 340, which becomes 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace MathTest

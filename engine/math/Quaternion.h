#pragma once
// Unit quaternion rotations. Axes are left-handed (x right, y up, z forward) and a positive angle about an
// axis turns clockwise seen from the axis tip: +x pitches forward down, +y turns forward to the right, +z
// rolls the up vector over to the left. Euler angles are degrees; Euler(x, y, z) applies roll z first, then
// pitch x, then yaw y, so Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).

#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
        v("w", w);
    }

    // Rotation from Euler angles in degrees (roll z, then pitch x, then yaw y).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    // Rotation of `degrees` clockwise about axis (seen from its tip); axis need not be unit length; a zero
    // axis gives identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (z) is `forward` and whose up (y) is as close to `up` as possible. A zero
    // forward gives identity; forward parallel to up (or a zero up) gives the rotation turning Forward
    // onto forward along the shortest arc. Never NaN for finite input.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest-arc rotation turning direction from onto direction to; identity when either is zero;
    // opposite directions give 180 degrees about Vector3::AnyPerpendicular(from).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Spherical interpolation along the shortest path, t clamped to [0, 1]; result normalised.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component-wise interpolation, b sign-corrected to the shortest path, then normalised; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Conjugate over the squared norm; a zero quaternion gives identity.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees in [0, 180] of the rotation between a and b (unit quaternions).
    static float Angle(Quaternion a, Quaternion b);
    // Turns from towards to by at most maxDegrees (>= 0), never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // Same rotation within tolerance: |Dot(a, b)| > 1 - 1e-6 (q and -q are the same rotation).
    static bool ApproximatelyEqual(Quaternion a, Quaternion b);
    // Unit quaternion; one shorter than 1e-5 gives identity.
    static Quaternion Normalize(Quaternion q);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation. At
    // pitch +-90 the roll reads back 0 and the yaw carries the combined turn.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in degrees in [0, 180] and unit axis; identity gives 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
};

// a * b applies b first, then a.
Quaternion operator*(Quaternion a, Quaternion b);
// Rotates v (q is expected to be unit length).
Vector3 operator*(Quaternion q, Vector3 v);
// Exact comparison of the components; use ApproximatelyEqual to compare rotations.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace Engine

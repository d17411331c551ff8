/*
 * Implements the Vector3 operations that need square roots, trigonometry or special cases. Larger
 * functions build on smaller ones: SignedAngle on Angle, AnyPerpendicular on ProjectOnPlane, and
 * SlerpUnclamped on AnyPerpendicular and Quaternion when the directions are opposite. Nothing is
 * stored here; the velocity of SmoothDamp belongs to the caller and must be passed back in on the
 * next step.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Quaternion.h"

namespace Engine {

namespace {

// Below this squared length (1e-5 squared) a vector counts as zero for directions.
constexpr float kZeroSqr = 1e-10f;

}  // namespace

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    if (m <= 1e-5f) return Zero();
    return {x / m, y / m, z / m};
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float sqr = delta.SqrMagnitude();
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqr) * maxDistance;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from.SqrMagnitude() < 1e-20f || to.SqrMagnitude() < 1e-20f) return 0.0f;
    // atan2 of |cross| and dot stays accurate near 0 and 180 degrees, where acos does not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // The axis only picks the sign. Forward to Right has the cross product Up, so axis Up gives
    // +90 and axis Down gives -90; an axis at right angles to the cross product leaves the angle
    // positive.
    return Dot(Cross(from, to), axis) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.SqrMagnitude();
    if (sqr < kZeroSqr) return Zero();
    // Dividing by the squared length lets onNormal have other lengths than 1: v (3, 4, 0) on (2,
    // 0, 0) gives 6 / 4 = 1.5, and 1.5 * 2 restores the 3.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqr = planeNormal.SqrMagnitude();
    if (sqr < kZeroSqr) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
    Vector3 n = v.Normalized();
    if (n == Zero()) return Zero();
    Vector3 axis = ProjectOnPlane(Up(), n);
    // Within about 0.001 radians of vertical, Up leaves almost nothing after the projection, and
    // Right is then far from parallel to n.
    if (axis.SqrMagnitude() < 1e-6f) axis = ProjectOnPlane(Right(), n);
    return axis.Normalized();
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float length = lengthA + (lengthB - lengthA) * t;
    // Rounding can push the dot of two unit vectors slightly past 1, and acos would return NaN
    // there.
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    Vector3 dir;
    // Near 0 and 180 degrees sinTheta approaches zero, so both ends avoid the division in the
    // general case.
    if (dot > 1.0f - 1e-6f) {
        dir = LerpUnclamped(dirA, dirB, t).Normalized();
        if (dir == Zero()) dir = dirA;
    } else if (dot < -1.0f + 1e-6f) {
        dir = Quaternion::AngleAxis(180.0f * t, AnyPerpendicular(dirA)) * dirA;
    } else {
        float theta = std::acos(dot);
        float sinTheta = std::sin(theta);
        // At 90 degrees and t = 0.5 both weights are sin 45 = 0.707, which again gives a unit
        // vector.
        dir = (dirA * std::sin((1.0f - t) * theta) + dirB * std::sin(t * theta)) / sinTheta;
    }
    return dir * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // When the speed limit shortens change, the spring aims at a nearer point: maxSpeed 10 and
    // smoothTime 0.5 allow a change of 5 at most.
    target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Arriving at or beyond the target: stop exactly on it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace Engine

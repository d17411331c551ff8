/*
 * Holds the out-of-line half of Vector2: lengths, clamping, angles, reflection and damped motion.
 * The functions keep no state of their own; SmoothDamp alone carries something from call to call,
 * through the velocity its caller stores. Normalized, MoveTowards and the two angle functions
 * settle zero vectors before they divide or call atan2.
 */
#include "engine/math/Vector2.h"

namespace Engine {

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    if (m <= 1e-5f) return Zero();
    return {x / m, y / m};
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 delta = target - current;
    float sqr = delta.SqrMagnitude();
    // Without the sign test a negative step would square to a positive one: -5 at distance 3 would
    // pass 9 <= 25 and jump to the target instead of moving 5 away from it.
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqr) * maxDistance;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    if (from.SqrMagnitude() < 1e-20f || to.SqrMagnitude() < 1e-20f) return 0.0f;
    float cross = from.x * to.y - from.y * to.x;
    return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    if (from.SqrMagnitude() < 1e-20f || to.SqrMagnitude() < 1e-20f) return 0.0f;
    float cross = from.x * to.y - from.y * to.x;
    return std::atan2(cross, Dot(from, to)) * Mathf::Rad2Deg;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 originalTarget = target;
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // target has been shifted by the speed limit, so the check needs originalTarget: going from 0
    // to 10, an output of 10.2 gives 10 * 0.2 > 0 and is pulled back to 10.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace Engine

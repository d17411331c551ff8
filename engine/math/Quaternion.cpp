/*
 * Builds rotations from angles, axes and directions, combines and blends them, and reads them back
 * as angles. Blends end in Normalize, which turns a vanishing or non-finite result into identity
 * instead of dividing by it. Euler and EulerAngles rest on the same yaw * pitch * roll order, so
 * neither can change without the other. No state is kept between calls.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360), also after rounding to float.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -90 stays -90 here and the next line lifts it to 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    // Adding +0 turns a negative zero into plain zero. The cast can round a value just under 360
    // up to 360, which the next line folds back to 0.
    float result = static_cast<float>(wrapped) + 0.0f;
    if (result >= 360.0f) result = 0.0f;
    return result;
}

// Rotation whose columns are the unit, orthogonal axes right, up and forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    double m00 = r.x, m10 = r.y, m20 = r.z;
    double m01 = u.x, m11 = u.y, m21 = u.z;
    double m02 = f.x, m12 = f.y, m22 = f.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // The trace equals 4w^2 - 1, so this branch has |w| > 0.5 and s = 4w is above 2, a
    // well-conditioned divisor. Identity: trace 3, s = 4, w = 1.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // With w small, the largest diagonal entry marks the largest of x, y and z, and s is four
        // times that component. A half turn about x has diagonal (1, -1, -1), so s = 4, x = 1 and
        // w = 0.
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

}  // namespace

// The product is not renormalised, so rounding drift builds up over a long chain until Normalize
// is called.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expands q * v * q^-1 for a unit q with two cross products. For 90 degrees about up and v = (0,
// 0, 1), t is (1.414, 0, 0), w * t adds (1, 0, 0) and the last term adds (0, 0, -1), giving right.
Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores half the angle: a yaw of 90 gives y = w = 0.7071.
    double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // yaw * pitch * roll, expanded.
    double qw = cy * cx * cz + sy * sx * sz;
    double qx = cy * sx * cz + sy * cx * sz;
    double qy = sy * cx * cz - cy * sx * sz;
    double qz = cy * cx * sz - sy * sx * cz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    double half = degrees * kDeg2RadD * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up.Normalized(), f);
    // The length of r is the sine of the angle between up and forward. Near zero, no right axis
    // can be derived, so roll is left to the shortest arc.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    // f and r are already unit and perpendicular, so u needs no normalising and FromBasis gets the
    // orthonormal axes it relies on.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    // For nearly opposite directions both the cross product and 1 + d vanish, leaving no axis to
    // normalise. w = 0 is a half turn about the chosen perpendicular.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The half-way rotation: (a x b, 1 + a.b) normalised turns a onto b by the angle between them.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // b and -b are the same rotation; the sign with a non-negative dot lies on the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) approaches zero as the inputs meet, so close rotations are blended linearly,
    // where the two methods barely differ.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Mathf::Min(d, 1.0f));
    float sinTheta = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1 and keep the turning speed constant.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Direct callers need this sign check too; after SlerpUnclamped it finds b already flipped.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    // The negated test also sends NaN to identity.
    if (!(n > 1e-30f)) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation a^-1 b; atan2 stays accurate for small angles.
    Quaternion r = Normalize(a);
    r = Quaternion{-r.x, -r.y, -r.z, r.w} * Normalize(b);
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // Abs folds a relative turn above 180 onto the shorter way round: 270 degrees has w = -0.7071
    // and reads as 90.
    return 2.0f * std::atan2(s, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below. Otherwise the step is a fraction of the arc: 30 of 90 degrees
    // gives t = 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

bool Quaternion::ApproximatelyEqual(Quaternion a, Quaternion b) {
    // For unit inputs the dot is the cosine of half the angle between them, so the tolerance is
    // about 0.16 degrees.
    return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // The negated comparison catches NaN, and isfinite catches squares that overflowed to
    // infinity.
    if (!(m >= 1e-5f) || !std::isfinite(m)) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion n = Normalize(*this);
    double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    // Entries of the rotation matrix R = Ry(yaw) Rx(pitch) Rz(roll) that the angles come from.
    double r02 = 2.0 * (qx * qz + qy * qw);
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double r12 = 2.0 * (qy * qz - qx * qw);  // -sin(pitch)
    double r10 = 2.0 * (qx * qy + qz * qw);
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // r02 and r22 are cos(pitch) times the sine and cosine of yaw, so this root is never negative
    // and pitch stays within -90 to 90 before wrapping; -30 reads back as 330.
    double cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    double pitch = std::atan2(-r12, cosPitch);
    double yaw, roll;
    // Within about 0.006 degrees of straight up or down, yaw and roll turn about the same axis and float
    // noise would split the turn between them at random: give it all to yaw.
    if (cosPitch < 1e-4) {
        // With roll set to 0 the first matrix column is (cos yaw, 0, -sin yaw), which still holds
        // yaw when r02 and r22 have vanished.
        double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double r20 = 2.0 * (qx * qz - qy * qw);
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    } else {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    }
    return {WrapDegrees(pitch * kRad2DegD), WrapDegrees(yaw * kRad2DegD), WrapDegrees(roll * kRad2DegD)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion n = Normalize(*this);
    // A non-negative w keeps the half angle within 90 degrees: 270 about up reads as 90 about
    // down.
    if (n.w < 0.0f) n = {-n.x, -n.y, -n.z, -n.w};
    float s = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Too short to divide by, so a fixed unit axis is returned.
    if (s < 1e-8f) {
        degrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    degrees = 2.0f * std::atan2(s, n.w) * Mathf::Rad2Deg;
    axis = Vector3{n.x / s, n.y / s, n.z / s};
}

}  // namespace Engine

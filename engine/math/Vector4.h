/*
 * Treats four floats as one vector, with w taking part in the arithmetic, lengths and comparisons
 * just as x, y and z do. Nothing here gives w a geometric meaning; that comes from the value the
 * caller hands to ToVector4. ToVector3 undoes that step by leaving w out. Everything is defined
 * inline, so the header has no source file to keep in step.
 */
#pragma once
// Four-component float vector, for homogeneous coordinates and packed parameters.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Hands out references to the members, so a visitor may change the vector as well as read it.
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
        v("w", w);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector of the same direction; a vector of length <= 1e-5 gives zero.
    Vector4 Normalized() const {
        float m = Magnitude();
        // The early return keeps a zero vector from becoming NaN through 0 / 0.
        if (m <= 1e-5f) return Zero();
        return {x / m, y / m, z / m, w / m};
    }
    // The length includes w: (1, 2, 2, 4) has length 5 and becomes (0.2, 0.4, 0.4, 0.8).
    void Normalize() { *this = Normalized(); }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // The difference is spelled out by component because the free operator- is declared only after
    // the struct and cannot be found from here.
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.Magnitude();
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside [0, 1] extrapolates: from 2 to 4 at t = 1.5 gives 5. Lerp clamps t first and
    // then comes here.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
// Subtracting two points with w = 1 leaves w = 0, a direction, while adding them gives w = 2.
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, Vector4 a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// Exact comparison without a tolerance: results that differ in the last bit are unequal, and a NaN
// component makes a vector unequal even to itself.
constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

// Explicit conversions: w given (0 for a direction, 1 for a point) going up, w dropped going down.
constexpr Vector4 ToVector4(Vector3 v, float w = 0.0f) {
    return {v.x, v.y, v.z, w};
}
// No division by w takes place: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). Divide first when a
// projected point is wanted.
constexpr Vector3 ToVector3(Vector4 v) {
    return {v.x, v.y, v.z};
}

}  // namespace Engine

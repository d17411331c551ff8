/*
 * Pairs two ints with component-wise arithmetic that stays in int, so results are exact as long as
 * they fit. Only Magnitude and Distance leave int and answer in float. Float vectors come in
 * through the three rounding functions, which differ in direction, and go back out through
 * ToVector2.
 */
#pragma once
// Two-component integer vector, for texture sizes, screen resolutions and grid cells.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }

    // The visitor gets each component by reference with its name, so one function can serve both
    // reading and writing; the names and their order are what a visitor sees.
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
    }

    // The sum must fit in int: (32768, 32768) would already need 2147483648, one more than a
    // 32-bit int holds.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    // Casting before the multiplication keeps the products out of int: x = 50000 squares to 2.5e9,
    // which a 32-bit int cannot hold.
    float Magnitude() const { return std::sqrt(static_cast<float>(x) * x + static_cast<float>(y) * y); }

    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2Int& operator*=(int s) {
        x *= s;
        y *= s;
        return *this;
    }

    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2Int a, Vector2Int b) { return Vector2Int{a.x - b.x, a.y - b.y}.Magnitude(); }
    // Component-wise rounding of a float vector (halves to even), floor and ceiling.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Floor goes down for negatives too, so -0.25 lands in cell -1, where a plain cast to int
    // would give 0.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator-(Vector2Int a) {
    return {-a.x, -a.y};
}
constexpr Vector2Int operator*(Vector2Int a, int s) {
    return {a.x * s, a.y * s};
}
constexpr Vector2Int operator*(int s, Vector2Int a) {
    return {a.x * s, a.y * s};
}
constexpr bool operator==(Vector2Int a, Vector2Int b) {
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2Int a, Vector2Int b) {
    return !(a == b);
}

// Explicit conversion to a float vector.
constexpr Vector2 ToVector2(Vector2Int v) {
    // Float holds whole numbers exactly up to 16777216; beyond that a component may be rounded.
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

}  // namespace Engine

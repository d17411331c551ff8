#pragma once
// Axis-aligned rectangle by its minimum corner (x, y) and size (width, height), y up. Used for sprite
// regions in textures and screen areas.

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // The rectangle spanning [xMin, xMax] x [yMin, yMax].
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }

    // Edges as stored: with a negative width XMax() is left of XMin().
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // True when point lies inside: the lower edges are included, the upper edges excluded. A rectangle with
    // a negative size is first normalised (its edges swapped).
    constexpr bool Contains(Vector2 point) const {
        float x0 = Mathf::Min(x, x + width), x1 = Mathf::Max(x, x + width);
        float y0 = Mathf::Min(y, y + height), y1 = Mathf::Max(y, y + height);
        return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
    }
    // True when the two rectangles share an area (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        float ax0 = Mathf::Min(x, x + width), ax1 = Mathf::Max(x, x + width);
        float ay0 = Mathf::Min(y, y + height), ay1 = Mathf::Max(y, y + height);
        float bx0 = Mathf::Min(o.x, o.x + o.width), bx1 = Mathf::Max(o.x, o.x + o.width);
        float by0 = Mathf::Min(o.y, o.y + o.height), by1 = Mathf::Max(o.y, o.y + o.height);
        return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace Engine

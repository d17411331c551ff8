#pragma once
// A small vector painter for the generated sprites: shapes are signed-distance functions in pixels
// (negative inside), filled with one-pixel anti-aliased edges and composited "over" an RGBA image whose
// origin is the top-left corner (y down, as in the files). Deterministic.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Sprites {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an alpha.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor > 1 lightens, < 1 darkens

using Sdf = std::function<float(Vec)>;
using Paint = std::function<Rgba(Vec)>;

// Shapes.
Sdf Circle(Vec centre, float radius);
Sdf Box(Vec centre, Vec half, float corner = 0);
Sdf Segment(Vec a, Vec b, float halfWidth);
Sdf Polygon(std::vector<Vec> points);
Sdf Ring(Vec centre, float radius, float halfWidth);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf shape, Vec by);
// A regular star with `points` tips.
Sdf Star(Vec centre, float outer, float inner, int points, float rotationDegrees = -90);

// Paints.
Paint Solid(Rgba c);
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
Paint Radial(Rgba inner, Rgba outer, Vec centre, float radius);

class Image {
public:
    Image(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    // Fills a shape; `softness` widens the edge (pixels) for glows and shadows.
    void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Sdf& shape, Rgba color, float softness = 1.0f) { Fill(shape, Solid(color), softness); }
    // A soft dark copy of the shape below and to the right.
    void Shadow(const Sdf& shape, float distance, float blur, float alpha);
    // Writes an 8-bit RGBA PNG (replaced atomically). False on failure, with a message on stderr.
    bool Save(const std::string& file) const;

private:
    int width, height;
    std::vector<Rgba> pixels;  // premultiplied, top row first
};

}  // namespace Sprites

/*
 * Paints by evaluating functions for each pixel. Image::Fill asks the shape for a distance at the
 * pixel centre, asks the paint for a colour where the shape covers it, and blends that over what
 * is there, so the order of fills is the stacking order. Union, Subtract and the like wrap
 * functions in new ones that own copies of their inputs. Pixels stay premultiplied while painting,
 * and Save converts them back and renames a finished temporary file over the target.
 */
#include "Painter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace Sprites {

namespace {

float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

}  // namespace

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Blends alpha too and does not clamp `t`, so callers keep it within 0 to 1.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float factor) {
    // Lightening mixes towards white by the part above 1: 1.25 goes a quarter of the way, and 2 or
    // more gives pure white. White is passed with c.a so that the alpha does not change.
    if (factor >= 1) return Mix(c, {1, 1, 1, c.a}, Clamp01(factor - 1));
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Sdf Circle(Vec centre, float radius) {
    return [=](Vec p) { return Length(p - centre) - radius; };
}

Sdf Box(Vec centre, Vec half, float corner) {
    return [=](Vec p) {
        // The box is measured shrunk by `corner`, and subtracting `corner` at the end grows it
        // back with rounded corners. With half {10, 10}, no corner and a point 4 to the right of
        // the centre, d is {-6, -10} and the result is -6.
        const Vec d{std::abs(p.x - centre.x) - half.x + corner, std::abs(p.y - centre.y) - half.y + corner};
        const Vec outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - corner;
    };
}

Sdf Segment(Vec a, Vec b, float halfWidth) {
    return [=](Vec p) {
        const Vec pa = p - a, ba = b - a;
        const float len2 = ba.x * ba.x + ba.y * ba.y;
        // `h` is the nearest position along the segment. Clamping it to the ends gives round caps,
        // and a segment of zero length becomes a circle.
        const float h = len2 > 0 ? Clamp01((pa.x * ba.x + pa.y * ba.y) / len2) : 0.0f;
        return Length(pa - ba * h) - halfWidth;
    };
}

Sdf Polygon(std::vector<Vec> v) {
    return [v](Vec p) {
        float d = 1e9f;
        bool inside = false;
        // `j` trails `i` by one vertex and starts at the last, which closes the outline. The
        // distance comes from the nearest edge and the sign from counting edge crossings, so
        // either winding direction works.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vec e = v[j] - v[i], w = p - v[i];
            const float len2 = e.x * e.x + e.y * e.y;
            const float h = len2 > 0 ? Clamp01((w.x * e.x + w.y * e.y) / len2) : 0.0f;
            d = std::min(d, Length(w - e * h));
            // The first test also rules out level edges, so the division below never has a zero
            // divisor.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                inside = !inside;
            }
        }
        return inside ? -d : d;
    };
}

Sdf Ring(Vec centre, float radius, float halfWidth) {
    return [=](Vec p) { return std::abs(Length(p - centre) - radius) - halfWidth; };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](Vec p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    // Maximum and minimum keep the inside and outside right, but the value is not always the true
    // distance, so wide soft edges can differ near the joins.
    return [=](Vec p) { return std::max(a(p), -b(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec p) { return std::max(a(p), b(p)); };
}

Sdf Offset(Sdf shape, Vec by) {
    // Shifting the sample point back moves the shape forward by `by`.
    return [=](Vec p) { return shape(p - by); };
}

Sdf Star(Vec centre, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vec> v;
    // Tips and notches alternate, 180 / points degrees apart: 36 for five points. As y grows
    // downwards, a rotation of -90 puts the first tip at the top.
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) *
                        3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return Polygon(std::move(v));
}

Paint Solid(Rgba c) {
    return [=](Vec) { return c; };
}

Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](Vec p) { return Mix(top, bottom, Clamp01((p.y - y0) / std::max(1.0f, y1 - y0))); };
}

Paint Radial(Rgba inner, Rgba outer, Vec centre, float radius) {
    return [=](Vec p) { return Mix(inner, outer, Clamp01(Length(p - centre) / std::max(1.0f, radius))); };
}

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Image::Fill(const Sdf& shape, const Paint& paint, float softness) {
    const float soft = std::max(0.5f, softness);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = shape(p);
            if (d > soft) continue;
            // Coverage is 1 at half of `soft` inside the outline, 0.5 on it and 0 at half of
            // `soft` outside. With a softness of 1, a distance of 0.25 gives 0.25.
            const float coverage = Clamp01(0.5f - d / soft);
            if (coverage <= 0) continue;
            const Rgba c = paint(p);
            const float a = c.a * coverage;
            Rgba& dst = pixels[static_cast<size_t>(y) * width + x];
            dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a),
                   a + dst.a * (1 - a)};
        }
    }
}

void Image::Shadow(const Sdf& shape, float distance, float blur, float alpha) {
    // Call this before filling the shape itself, or the shadow darkens the shape. A distance of 10
    // shifts the copy by {4, 10}.
    Fill(Offset(shape, {distance * 0.4f, distance}), Rgba{0.02f, 0.03f, 0.06f, alpha}, blur);
}

bool Image::Save(const std::string& file) const {
    std::vector<std::uint8_t> out(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        // Stored premultiplied; files hold straight alpha.
        const float inv = p.a > 1e-6f ? 1.0f / p.a : 0.0f;
        out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Clamp01(p.r * inv) * 255));
        out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Clamp01(p.g * inv) * 255));
        out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Clamp01(p.b * inv) * 255));
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(p.a) * 255));
    }
    const std::filesystem::path target(file);
    std::error_code error;
    // The result is not tested here: if the folder is missing, the PNG write below fails and
    // reports it.
    std::filesystem::create_directories(target.parent_path(), error);
    // A name of this process only, so builds side by side never write the same temporary file.
    const std::string temp = file + "." + std::to_string(getpid()) + ".tmp";
    if (!stbi_write_png(temp.c_str(), width, height, 4, out.data(), width * 4)) {
        std::fprintf(stderr, "gen_sprites: cannot write %s\n", temp.c_str());
        return false;
    }
    // The temporary file lies beside the target, so both are on one file system and the rename can
    // replace the target in a single step.
    std::filesystem::rename(temp, target, error);
    if (error) {
        std::fprintf(stderr, "gen_sprites: cannot replace %s: %s\n", file.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace Sprites

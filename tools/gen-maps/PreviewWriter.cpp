#include "PreviewWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace GenMaps {

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 288;
// Drawn at this many times the size, then averaged down, for smooth edges.
constexpr int kSupersample = 3;
// Screen height of one unit of height, as a share of a cell's half width.
constexpr float kHeightScale = 0.8f;
// The outer cells along the two edges nearest the viewer are cut down to this height (units), so they do
// not hide the ground behind them.
constexpr float kCutaway = 0.4f;
// Light on the top faces and on the two faces turned toward the viewer.
constexpr float kTopLight = 1.0f, kLeftLight = 0.78f, kRightLight = 0.6f;

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour Lit(Colour c, float light) {
    return {c.r * light, c.g * light, c.b * light, c.a};
}

struct Point {
    float x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h) * 3, 0.0f) {}

    // Composites `c` over the convex polygon `p` (3 or 4 corners in either winding).
    void Fill(const std::vector<Point>& p, Colour c) {
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Point& q : p) {
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
                  x1 = std::min(width - 1, static_cast<int>(maxX));
        const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
                  y1 = std::min(height - 1, static_cast<int>(maxY));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (Inside(p, {x + 0.5f, y + 0.5f})) Blend(x, y, c);
            }
        }
    }
    void Blend(int x, int y, Colour c) {
        float* px = &pixels[static_cast<std::size_t>(y * width + x) * 3];
        px[0] += (c.r - px[0]) * c.a;
        px[1] += (c.g - px[1]) * c.a;
        px[2] += (c.b - px[2]) * c.a;
    }
    const float* At(int x, int y) const { return &pixels[static_cast<std::size_t>(y * width + x) * 3]; }

private:
    static bool Inside(const std::vector<Point>& p, Point q) {
        bool positive = false, negative = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[i];
            const Point& b = p[(i + 1) % p.size()];
            const float side = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            positive = positive || side > 0;
            negative = negative || side < 0;
        }
        return !(positive && negative);
    }

    int width, height;
    std::vector<float> pixels;
};

class Painter {
public:
    Painter(const Layout& layout, const MaterialColour& colourOf) : l(layout), colourOf(colourOf) {}

    bool Draw(const std::string& path, std::string& error) {
        if (!Colours(error)) return false;
        const int w = kWidth * kSupersample, h = kHeight * kSupersample;
        Canvas canvas(w, h);
        // Backdrop: a dark version of the floor, lighter toward the middle.
        const Colour floor = colours.at(l.floorMaterial);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dx = (x - w * 0.5f) / w, dy = (y - h * 0.5f) / h;
                canvas.Blend(x, y, Lit(floor, 0.42f - 0.5f * (dx * dx + dy * dy)));
            }
        }
        // The cell's half width on screen: the whole plan and its tallest block fit with a margin.
        float tallest = 0;
        for (const auto& [ch, key] : l.keys) tallest = std::max({tallest, key.base + key.height, key.lintel});
        const float diagonal = static_cast<float>(l.Rows() + l.Columns());
        half = std::min(w * 0.94f / diagonal, h * 0.92f / (diagonal * 0.5f + tallest * kHeightScale));
        originX = w * 0.5f + (l.Columns() - l.Rows()) * 0.5f * half;
        originY = (h - (diagonal * 0.5f * half - tallest * kHeightScale * half)) * 0.5f;

        // The floor slab: its top, then the two edges toward the viewer.
        const float rows = static_cast<float>(l.Rows()), columns = static_cast<float>(l.Columns());
        canvas.Fill({At(0, 0, 0), At(rows, 0, 0), At(rows, columns, 0), At(0, columns, 0)}, floor);
        canvas.Fill({At(rows, 0, 0), At(rows, columns, 0), At(rows, columns, -0.5f), At(rows, 0, -0.5f)},
                    Lit(floor, kLeftLight));
        canvas.Fill(
            {At(0, columns, 0), At(rows, columns, 0), At(rows, columns, -0.5f), At(0, columns, -0.5f)},
            Lit(floor, kRightLight));
        // Cells from the back to the front of the view.
        for (int sum = 0; sum <= l.Rows() + l.Columns() - 2; ++sum) {
            for (int u = 0; u < l.Rows(); ++u) {
                const int v = sum - u;
                if (v < 0 || v >= l.Columns()) continue;
                DrawCell(canvas, u, v);
            }
        }
        std::vector<unsigned char> out(static_cast<std::size_t>(kWidth * kHeight) * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                float sum[3] = {0, 0, 0};
                for (int sy = 0; sy < kSupersample; ++sy)
                    for (int sx = 0; sx < kSupersample; ++sx) {
                        const float* p = canvas.At(x * kSupersample + sx, y * kSupersample + sy);
                        for (int k = 0; k < 3; ++k) sum[k] += p[k];
                    }
                for (int k = 0; k < 3; ++k) {
                    const float value = sum[k] / (kSupersample * kSupersample);
                    out[static_cast<std::size_t>(y * kWidth + x) * 3 + static_cast<std::size_t>(k)] =
                        static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
        }
        if (!stbi_write_png(path.c_str(), kWidth, kHeight, 3, out.data(), kWidth * 3)) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }

private:
    // The colours of every material the layout names.
    bool Colours(std::string& error) {
        std::vector<std::string> materials = {l.floorMaterial};
        for (const auto& [ch, key] : l.keys) {
            if (!key.material.empty()) materials.push_back(key.material);
            if (!key.lintelMaterial.empty()) materials.push_back(key.lintelMaterial);
        }
        for (const std::string& m : materials) {
            float rgba[4];
            if (!colourOf(m, rgba)) {
                error = "no colour for the material '" + m + "' (its _BaseColor)";
                return false;
            }
            colours[m] = {rgba[0], rgba[1], rgba[2], rgba[3]};
        }
        return true;
    }

    // Plan coordinates: `north` counts cells from the south edge, `east` from the west edge. The view
    // looks from the north-east: the south-west corner is the far one at the top, the south edge runs
    // down to the left and the north edge, nearest, along the lower right.
    Point At(float north, float east, float height) const {
        return {originX + (north - east) * half,
                originY + (north + east) * half * 0.5f - height * kHeightScale * half};
    }

    // Height along a ramp at the plan point (north, east) of the ramp cell at grid (row, column).
    float RampHeight(const Key& key, int row, int column, float north, float east) const {
        const auto same = [&](int r, int c) {
            return r >= 0 && c >= 0 && r < l.Rows() && c < l.Columns() &&
                   l.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == key.ch;
        };
        const bool alongRows = key.rise == 'n' || key.rise == 's';
        int first = alongRows ? row : column, last = first;
        while (alongRows ? same(first - 1, column) : same(row, first - 1)) --first;
        while (alongRows ? same(last + 1, column) : same(row, last + 1)) ++last;
        const float length = static_cast<float>(last - first + 1);
        // Distance from the run's low end along the rise, in cells.
        float along = 0;
        if (key.rise == 'n') along = north - static_cast<float>(l.Rows() - 1 - last);
        if (key.rise == 's') along = static_cast<float>(l.Rows() - first) - north;
        if (key.rise == 'e') along = east - static_cast<float>(first);
        if (key.rise == 'w') along = static_cast<float>(last + 1) - east;
        return key.base + (key.height - key.base) * std::clamp(along / length, 0.0f, 1.0f);
    }

    // A block over the cell from `bottom` to the corner heights `top` (south-west, north-west, north-east,
    // south-east): the two faces toward the viewer, then the top.
    void Block(Canvas& canvas, float n, float e, float bottom, const std::array<float, 4>& top,
               Colour c) const {
        const Point sw = At(n, e, top[0]), nw = At(n + 1, e, top[1]), ne = At(n + 1, e + 1, top[2]),
                    se = At(n, e + 1, top[3]);
        canvas.Fill({nw, ne, At(n + 1, e + 1, bottom), At(n + 1, e, bottom)}, Lit(c, kLeftLight));
        canvas.Fill({se, ne, At(n + 1, e + 1, bottom), At(n, e + 1, bottom)}, Lit(c, kRightLight));
        canvas.Fill({sw, nw, ne, se}, Lit(c, kTopLight));
    }

    void DrawCell(Canvas& canvas, int north, int east) const {
        const int row = l.Rows() - 1 - north, column = east;
        const Key* key = &l.KeyAt(row, column);
        if (key->over) key = &l.keys.at(key->over);
        const float n = static_cast<float>(north), e = static_cast<float>(east);
        const bool nearEdge = north == l.Rows() - 1 || east == l.Columns() - 1;
        switch (key->kind) {
            case Kind::Solid: {
                if (nearEdge && key->base >= kCutaway) break;
                const float top =
                    nearEdge ? std::min(kCutaway, key->base + key->height) : key->base + key->height;
                Block(canvas, n, e, key->base, {top, top, top, top}, colours.at(key->material));
                break;
            }
            case Kind::Ramp: {
                const std::array<float, 4> top = {
                    RampHeight(*key, row, column, n, e), RampHeight(*key, row, column, n + 1, e),
                    RampHeight(*key, row, column, n + 1, e + 1), RampHeight(*key, row, column, n, e + 1)};
                Block(canvas, n, e, 0, top, colours.at(key->material));
                break;
            }
            case Kind::Paint:
                canvas.Fill({At(n, e, 0), At(n + 1, e, 0), At(n + 1, e + 1, 0), At(n, e + 1, 0)},
                            colours.at(key->material));
                break;
            case Kind::Door:
                Block(canvas, n, e, 0, {key->height, key->height, key->height, key->height},
                      colours.at(key->material));
                if (key->lintel > key->height)
                    Block(canvas, n, e, key->height, {key->lintel, key->lintel, key->lintel, key->lintel},
                          colours.at(key->lintelMaterial));
                break;
            default:
                break;
        }
    }

    const Layout& l;
    const MaterialColour& colourOf;
    std::map<std::string, Colour> colours;
    float half = 1, originX = 0, originY = 0;
};

}  // namespace

bool WritePreview(const Layout& layout, const MaterialColour& colourOf, const std::string& path,
                  std::string& error) {
    return Painter(layout, colourOf).Draw(path, error);
}

}  // namespace GenMaps

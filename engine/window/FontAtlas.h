#pragma once
// A TrueType font baked on demand into one single-channel signed-distance atlas, so one texture draws
// text crisply at every size. Glyphs are added the first time they are asked for. Metrics are in em
// units (multiply by the font size in pixels); y points up from the baseline. Texture rows are stored
// bottom row first, like every other texture of the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class FontAtlas {
public:
    struct Glyph {
        bool present = false;  // false: the font has no such glyph (draw a placeholder box)
        float advance = 0;     // em
        // Quad relative to the pen on the baseline, em; empty for blanks.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Atlas coordinates 0..1.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    // Atlas side in pixels; signed distances are baked for glyphs of kBakeSize pixels per em.
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 40.0f;
    // The distance value (0..1) that lies on the glyph's outline.
    static constexpr float kEdgeValue = 160.0f / 255.0f;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads a .ttf file. False with a reason when the file is missing or not a font.
    bool Load(const std::string& file, std::string& error);
    bool IsLoaded() const { return !fontData.empty(); }

    // The glyph of a code point, baked into the atlas on first use. When the atlas is full, later glyphs
    // read as missing (one warning is logged).
    const Glyph& Get(std::uint32_t codepoint);
    // Extra advance between two code points, em.
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    float Ascent() const { return ascent; }    // em, > 0
    float Descent() const { return descent; }  // em, < 0

    // A solid block of the atlas (distance 1 everywhere) for boxes and underlines: its centre, 0..1.
    float SolidU() const { return solidU; }
    float SolidV() const { return solidV; }

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Bumped whenever glyphs were added, so the GPU copy is refreshed.
    unsigned Revision() const { return revision; }

private:
    struct Impl;
    bool Reserve(int w, int h, int& x, int& y);

    std::unique_ptr<Impl> impl;
    std::vector<unsigned char> fontData;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    std::vector<std::uint8_t> pixels;
    float ascent = 0.8f;
    float descent = -0.2f;
    float solidU = 0, solidV = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    unsigned revision = 1;
    bool fullWarned = false;
};

// Decodes UTF-8 into code points; each malformed byte reads as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace Engine

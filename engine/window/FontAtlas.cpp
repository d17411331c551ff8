/*
 * Bakes glyphs into a shared distance-field atlas when they are first requested, and decodes UTF-8
 * text into the code points used as keys. Load must succeed before real glyphs appear; until then
 * Get hands out placeholders. Get looks in the cache, asks stb_truetype for a bitmap, has Reserve
 * find room for it and raises the revision so that the texture copy can be refreshed.
 */
#include "engine/window/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace Engine {

namespace {

// Pixels of distance field around each glyph, and the field's slope: kEdge at the outline, falling by
// kSlope per pixel outwards.
constexpr int kPadding = 6;
constexpr unsigned char kEdge = 160;
constexpr float kSlope = 160.0f / kPadding;
constexpr int kGap = 1;  // pixels between glyphs, so bilinear samples never bleed

}  // namespace

struct FontAtlas::Impl {
    stbtt_fontinfo info{};
    float scale = 1;    // font units to baked pixels
    float emScale = 1;  // font units to em
};

FontAtlas::FontAtlas() : impl(std::make_unique<Impl>()) {
    pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // The solid block sits in the first shelf.
    constexpr int kSolid = 4;
    for (int y = 0; y < kSolid; ++y) {
        for (int x = 0; x < kSolid; ++x) pixels[static_cast<size_t>(y) * kAtlasSize + x] = 255;
    }
    // The middle of the 4 pixel block is 2 / 1024, so a bilinear sample there reads solid pixels
    // only.
    solidU = (kSolid * 0.5f) / kAtlasSize;
    solidV = (kSolid * 0.5f) / kAtlasSize;
    shelfX = kSolid + kGap;
    shelfHeight = kSolid;
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open '" + file + "'";
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file never reaches the parser, since its data pointer may be null.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, data.data(), offset)) {
        error = "'" + file + "' is not a TrueType font";
        return false;
    }
    fontData = std::move(data);
    // The font info points into fontData: initialise again on the moved buffer.
    stbtt_InitFont(&impl->info, fontData.data(), offset);
    impl->scale = stbtt_ScaleForMappingEmToPixels(&impl->info, kBakeSize);
    impl->emScale = impl->scale / kBakeSize;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &asc, &desc, &gap);
    ascent = static_cast<float>(asc) * impl->emScale;
    descent = static_cast<float>(desc) * impl->emScale;
    // Drops placeholders cached before the font was loaded, and ends the life of references
    // returned by Get.
    glyphs.clear();
    return true;
}

// Shelf packing: glyphs go left to right, and a new shelf starts above the tallest glyph of the
// current one. Space is never given back. x and y are written only on success.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    if (shelfX + w > kAtlasSize) {
        shelfY += shelfHeight + kGap;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > kAtlasSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + kGap;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Get(std::uint32_t codepoint) {
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    Glyph g;
    const int index = IsLoaded() ? stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)) : 0;
    // Index 0 is the font's missing glyph. The placeholder is cached too, so the lookup is not
    // repeated.
    if (index == 0) {
        g.present = false;
        g.advance = 0.6f;
        return glyphs.emplace(codepoint, g).first->second;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl->info, index, &advance, &bearing);
    g.present = true;
    g.advance = static_cast<float>(advance) * impl->emScale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl->info, impl->scale, index, kPadding, kEdge, kSlope, &w, &h, &xoff, &yoff);
    // Blanks such as the space have no bitmap: they stay present, with an advance and an empty
    // quad.
    if (sdf) {
        int ax = 0, ay = 0;
        if (Reserve(w, h, ax, ay)) {
            // The bitmap comes top row first; the atlas keeps the bottom row first.
            for (int row = 0; row < h; ++row) {
                const unsigned char* src = sdf + static_cast<size_t>(h - 1 - row) * w;
                std::copy(src, src + w, pixels.begin() + static_cast<long>((ay + row) * kAtlasSize + ax));
            }
            // stb offsets run downwards from the baseline, hence the sign change. With yoff = -30
            // and h = 42, y0 is -12 / 40 = -0.3 and y1 is 30 / 40 = 0.75.
            g.x0 = static_cast<float>(xoff) / kBakeSize;
            g.x1 = static_cast<float>(xoff + w) / kBakeSize;
            g.y0 = -static_cast<float>(yoff + h) / kBakeSize;
            g.y1 = -static_cast<float>(yoff) / kBakeSize;
            g.u0 = static_cast<float>(ax) / kAtlasSize;
            g.u1 = static_cast<float>(ax + w) / kAtlasSize;
            g.v0 = static_cast<float>(ay) / kAtlasSize;
            g.v1 = static_cast<float>(ay + h) / kAtlasSize;
            ++revision;
        } else {
            g.present = false;
            if (!fullWarned) {
                Log::Warning("Font atlas is full: further glyphs draw as boxes.");
                fullWarned = true;
            }
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    return glyphs.emplace(codepoint, g).first->second;
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!IsLoaded()) return 0;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl->info, static_cast<int>(left), static_cast<int>(right))) *
           impl->emScale;
}

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Also catches a sequence cut off by the end of the text.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits of the lead byte. For C3 A9 it leaves 3, and (3 << 6) |
        // 0x29 gives U+00E9.
        std::uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so C3 41 decodes to U+FFFD followed by "A".
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace Engine

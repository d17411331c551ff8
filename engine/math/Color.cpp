/*
 * Converts float colours to and from other forms: hex text, bytes, hue-saturation-value and the
 * sRGB curve. Bytes come from ToByte whether they end in hex text or in a Color32, so both forms
 * agree for the same channel. Nothing here keeps state between calls.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace Engine {

namespace {

// Clamping comes before the cast so out-of-range channels saturate instead of wrapping. 0.5 gives
// 127.5, which rounds to the even 128; NaN ends as 0.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 15]);
}

// Returns -1 for a non-hex character, so callers must test the sign before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Color::ToHexRGB() const {
    std::string out;
    out.reserve(6);
    AppendHexByte(out, ToByte(r));
    AppendHexByte(out, ToByte(g));
    AppendHexByte(out, ToByte(b));
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    AppendHexByte(out, ToByte(a));
    return out;
}

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Parsed into a local array so a bad digit in the last pair cannot leave out half written.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // The negated test also sends a NaN delta here, before the divisions below.
    if (!(delta > 0.0f)) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
        // Moves hues between magenta and red to the top of the circle: (1, 0, 0.5) gives -0.5,
        // then 5.5, so h is about 0.917.
        if (sector < 0.0f) sector += 6.0f;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sector / 6.0f;
    // A tiny negative sector plus 6 can round to exactly 6, which must wrap to 0.
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    // Repeat keeps h6 below 6, so default means sector 5. Hue 0.5 with s = v = 1 gives sector 3, f
    // = 0, hence cyan.
    float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
    int sector = Mathf::FloorToInt(h6);
    float f = h6 - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

float Color::LinearToGammaSpace(float value) {
    // Negative values also take this linear piece, so pow never sees a negative base.
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

float Color::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

Color32 Color32::FromColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace Engine

/*
 * Splits marked-up text into runs of one colour and size, and counts or cuts UTF-8 text by code
 * points. ParseRichText looks for '<', has ReadTag classify what follows, and keeps separate
 * stacks of colours and sizes whose tops are the style in force. Text is emitted only at a
 * recognised tag or at the end, so an unknown tag stays in the pending piece and comes out as
 * written. The code point helpers take text as it is and give tags no special treatment.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace Engine {
namespace {

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    float percent = 0;  // size as a percentage of the surrounding size, when > 0
    float pixels = 0;   // absolute size, when > 0
    size_t length = 0;  // characters from '<' to '>' inclusive
};

// The whole string must be a number, so "12px" fails. The negated comparison also rejects NaN, and
// out is left untouched on failure.
bool ParsePositiveNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !(v > 0)) return false;
    out = v;
    return true;
}

// Reads the tag starting at text[at] == '<'; kind None when it is not a tag we know.
Tag ReadTag(std::string_view text, size_t at) {
    Tag tag;
    size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return tag;
    std::string_view body = text.substr(at + 1, close - at - 1);
    // Set before the tag is recognised; the caller uses it only when the kind is not None.
    tag.length = close - at + 1;
    if (body == "/color") {
        tag.kind = TagKind::CloseColor;
    } else if (body == "/size") {
        tag.kind = TagKind::CloseSize;
    } else if (body.starts_with("color=")) {
        std::string_view value = body.substr(6);
        // Both lengths include the '#', which limits values to six or eight digits.
        if (value.starts_with('#') && (value.size() == 7 || value.size() == 9) &&
            Color::TryParseHex(value, tag.color)) {
            tag.kind = TagKind::OpenColor;
        }
    } else if (body.starts_with("size=")) {
        std::string_view value = body.substr(5);
        if (value.ends_with('%')) {
            // Only one of percent and pixels is set for a size tag, and the caller picks the
            // formula by testing percent.
            if (ParsePositiveNumber(value.substr(0, value.size() - 1), tag.percent))
                tag.kind = TagKind::OpenSize;
        } else if (ParsePositiveNumber(value, tag.pixels)) {
            tag.kind = TagKind::OpenSize;
        }
    }
    return tag;
}

void Append(std::vector<TextRun>& runs, std::string_view piece, Color color, float size) {
    if (piece.empty()) return;
    // Joins text split by tags that changed nothing: "a<size=20></size>b" yields the single run
    // "ab", since the empty piece between the tags is dropped above.
    if (!runs.empty() && runs.back().color == color && runs.back().size == size) {
        runs.back().text += piece;
        return;
    }
    runs.push_back({std::string(piece), color, size});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, baseColor, baseSize);
        return runs;
    }
    // The base entries are never popped, so back() is always valid. Separate stacks let colour and
    // size tags close in crossed order.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    size_t start = 0;  // first character not yet emitted
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(text, i);
        bool consumed = true;
        switch (tag.kind) {
            case TagKind::OpenColor:
                // The pending text is emitted before the push, or it would take the new colour.
                Append(runs, text.substr(start, i - start), colors.back(), sizes.back());
                colors.push_back(tag.color);
                break;
            case TagKind::OpenSize:
                Append(runs, text.substr(start, i - start), colors.back(), sizes.back());
                // Percentages compound: from a base of 20, 150% gives 30 and a nested 50% gives
                // 15.
                sizes.push_back(tag.percent > 0 ? sizes.back() * tag.percent / 100.0f : tag.pixels);
                break;
            case TagKind::CloseColor:
                if (colors.size() > 1) {
                    Append(runs, text.substr(start, i - start), colors.back(), sizes.back());
                    colors.pop_back();
                } else {
                    consumed = false;
                }
                break;
            case TagKind::CloseSize:
                if (sizes.size() > 1) {
                    Append(runs, text.substr(start, i - start), colors.back(), sizes.back());
                    sizes.pop_back();
                } else {
                    consumed = false;
                }
                break;
            case TagKind::None:
                consumed = false;
                break;
        }
        if (consumed) {
            i += tag.length;
            start = i;
        } else {
            // Only one character is skipped and start stays put, so in "<<size=20>" the first '<'
            // is kept as text and the second still opens a tag.
            ++i;  // the '<' is literal text
        }
    }
    Append(runs, text.substr(start), colors.back(), sizes.back());
    return runs;
}

std::string VisibleText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

namespace {
// Length of the UTF-8 sequence starting with `lead`, or 1 for a byte that cannot start one.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 0x6, so two
    // bytes.
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
    // A sequence cut off by the end of the text, or lacking a continuation byte (10xxxxxx), counts
    // as a single byte, so scanning resumes at the next one.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}
}  // namespace

int CountCodePoints(std::string_view utf8) {
    int count = 0;
    // Each step is at least one byte, so the loop ends even on malformed text.
    for (size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i)) ++count;
    return count;
}

std::string_view TruncateCodePoints(std::string_view utf8, int maxCodePoints) {
    if (maxCodePoints <= 0) return {};
    size_t i = 0;
    int count = 0;
    while (i < utf8.size() && count < maxCodePoints) {
        i += SequenceLength(utf8, i);
        ++count;
    }
    // The result is a view into the caller's text, not a copy. For "é" followed by "a", a limit of
    // 1 keeps the two bytes of "é".
    return utf8.substr(0, i);
}

}  // namespace Engine

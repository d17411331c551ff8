/*
 * Turns text runs into positioned glyph quads. The runs are first flattened into one list of code
 * points, each with its own size and colour, and lines are index ranges into that list. Breaking
 * and placing add up the same advances and kerning, so the widths used for alignment match where
 * the glyphs land. Shrinking rescales the list and breaks it again before anything is placed.
 */
#include "engine/window/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/window/FontAtlas.h"

namespace Engine {

namespace {

struct Item {
    std::uint32_t cp;
    float size;
    Color color;
};

struct Line {
    size_t begin;
    size_t end;  // one past the last item
    float width = 0;
    float maxSize = 0;
};

// '\n' and the other control characters count as blank too, so they never get a missing-glyph box.
bool IsBlank(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == '\r' || cp < 0x20;
}

class Layouter {
public:
    Layouter(FontAtlas& font, std::vector<Item> items) : font(font), items(std::move(items)) {}

    // Kerning belongs to the pair with the previous item, so an item that starts a line has none
    // and its advance depends on `lineBegin`.
    float Advance(size_t i, size_t lineBegin) {
        const Item& it = items[i];
        float a = font.Get(it.cp).advance * it.size;
        if (i > lineBegin) a += font.Kerning(items[i - 1].cp, it.cp) * it.size;
        return a;
    }

    // Width of [begin, end) without trailing blanks.
    float Measure(size_t begin, size_t end) {
        while (end > begin && IsBlank(items[end - 1].cp)) --end;
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += Advance(i, begin);
        return w;
    }

    std::vector<Line> BreakLines(float wrapWidth) {
        std::vector<Line> lines;
        size_t lineStart = 0;
        size_t lastSpace = std::string::npos;
        float pen = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const std::uint32_t cp = items[i].cp;
            if (cp == '\n') {
                lines.push_back({lineStart, i});
                lineStart = i + 1;
                lastSpace = std::string::npos;
                pen = 0;
                continue;
            }
            const float advance = Advance(i, lineStart);
            // Blanks never force a break, so trailing ones may hang past the edge, and a word with
            // no space before it on its line overflows unbroken. With width 50 and advances of 10,
            // "aaa bbb" breaks at the second b: the first line becomes [0, 3), the space is
            // dropped and the pen restarts at 10.
            if (wrapWidth > 0 && pen + advance > wrapWidth && !IsBlank(cp) &&
                lastSpace != std::string::npos) {
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                lastSpace = std::string::npos;
                pen = i > lineStart ? Measure(lineStart, i) : 0;
            }
            if (cp == ' ') lastSpace = i;
            pen += Advance(i, lineStart);
        }
        // Added even when empty, so text ending in '\n' gets an empty last line.
        lines.push_back({lineStart, items.size()});
        float lastSize = items.empty() ? 0 : items.front().size;
        for (Line& l : lines) {
            l.width = Measure(l.begin, l.end);
            for (size_t i = l.begin; i < l.end; ++i) l.maxSize = std::max(l.maxSize, items[i].size);
            // An empty line still needs a height: it takes the size of the item at its begin, such
            // as its own '\n', or at the end of the text the previous line's size.
            if (l.maxSize <= 0) l.maxSize = l.begin < items.size() ? items[l.begin].size : lastSize;
            lastSize = l.maxSize;
        }
        return lines;
    }

    FontAtlas& font;
    std::vector<Item> items;
};

}  // namespace

TextLayoutResult LayoutText(FontAtlas& font, const std::vector<TextRun>& runs, Vector2 rectSize,
                            TextAnchor alignment, bool shrinkToFit) {
    TextLayoutResult result;
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        for (std::uint32_t cp : DecodeUtf8(run.text)) items.push_back({cp, run.size, run.color});
    }
    if (items.empty()) return result;
    Layouter layouter(font, std::move(items));
    std::vector<Line> lines = layouter.BreakLines(shrinkToFit ? 0.0f : rectSize.x);

    float total = 0;
    float widest = 0;
    auto measure = [&] {
        total = 0;
        widest = 0;
        for (const Line& l : lines) {
            total += Text::kLineHeight * l.maxSize;
            widest = std::max(widest, l.width);
        }
    };
    measure();
    if (shrinkToFit && widest > 0 && total > 0) {
        // Widths and heights grow linearly with size, so one factor is enough: a 200 x 24 block in
        // a 100 x 48 rectangle gives min(1, 0.5, 2) = 0.5.
        const float scale = std::min({1.0f, rectSize.x / widest, rectSize.y / total});
        if (scale < 1.0f) {
            for (Item& it : layouter.items) it.size *= std::max(scale, 0.0f);
            lines = layouter.BreakLines(0.0f);
            measure();
        }
    }
    result.lineCount = static_cast<int>(lines.size());
    result.size = {widest, total};

    const int anchor = static_cast<int>(alignment);
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    // Top edge of the block, y up: a rectangle 100 high and a total of 40 give 100, 70 or 40.
    float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + total) * 0.5f : total;
    const float ascent = font.Ascent();
    const float descent = font.Descent();
    for (const Line& l : lines) {
        const float lineHeight = Text::kLineHeight * l.maxSize;
        // The font's ascent-descent box is centred in the line box.
        const float baseline = top - lineHeight * 0.5f - (ascent + descent) * 0.5f * l.maxSize;
        float x = column == 0 ? 0.0f : column == 1 ? (rectSize.x - l.width) * 0.5f : rectSize.x - l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = layouter.items[i];
            if (i > l.begin) x += font.Kerning(layouter.items[i - 1].cp, it.cp) * it.size;
            const FontAtlas::Glyph& g = font.Get(it.cp);
            if (g.present && g.x1 > g.x0) {
                result.glyphs.push_back({Rect(x + g.x0 * it.size, baseline + g.y0 * it.size,
                                              (g.x1 - g.x0) * it.size, (g.y1 - g.y0) * it.size),
                                         Rect::MinMaxRect(g.u0, g.v0, g.u1, g.v1), it.color, false});
            } else if (!g.present && !IsBlank(it.cp)) {
                result.glyphs.push_back({Rect(x + 0.08f * it.size, baseline, 0.44f * it.size, 0.7f * it.size),
                                         Rect(), it.color, true});
            }
            // Glyphs without area, such as spaces, add no quad but still move the pen.
            x += g.advance * it.size;
        }
        top -= lineHeight;
    }
    return result;
}

}  // namespace Engine

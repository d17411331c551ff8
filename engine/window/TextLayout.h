#pragma once
// Lays a label's rich-text runs out inside its rectangle: lines break at '\n' and, when a word would
// cross the rectangle's right edge, at the last space before it. Each line is 1.2 x its largest size high
// (the same as the headless size estimate), aligned within the rectangle by the label's anchor. With
// `shrinkToFit` lines break only at '\n', and when the block is wider or taller than the rectangle every
// size is scaled down by one factor so that it fits.
// Coordinates are pixels of the canvas from the rectangle's lower-left corner, y up. Deterministic.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Engine {

class FontAtlas;

struct GlyphQuad {
    Rect position;  // canvas pixels from the rectangle's lower-left corner
    Rect uv;        // atlas coordinates (unused for boxes)
    Color color;
    bool box = false;  // a missing glyph: drawn as an outlined box filling `position`
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    int lineCount = 0;
    Vector2 size;  // width of the widest line, total height
};

TextLayoutResult LayoutText(FontAtlas& font, const std::vector<TextRun>& runs, Vector2 rectSize,
                            TextAnchor alignment, bool shrinkToFit = false);

}  // namespace Engine

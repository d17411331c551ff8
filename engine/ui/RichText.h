#pragma once
// Rich-text markup of text labels, parsed into runs of one colour and size for renderers and for the
// headless size estimate. Tags:
//   <color=#RRGGBB>, <color=#RRGGBBAA> ... </color>   colour (hex digits in either case)
//   <size=NN%> ... </size>                               NN percent of the surrounding size
//   <size=NN> ... </size>                                NN pixels
// Tags nest; a closing tag ends the innermost open tag of its kind; a tag left open runs to the end of
// the text. Anything else in angle brackets (unknown tags, malformed values, a closing tag with nothing
// open) is shown literally. With rich text off the whole text is one literal run.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct TextRun {
    std::string text;  // UTF-8, tags removed
    Color color;
    float size = 0;  // pixels of the canvas

    friend bool operator==(const TextRun& a, const TextRun& b) {
        return a.text == b.text && a.color == b.color && a.size == b.size;
    }
};

// Adjacent pieces of the same colour and size are merged into one run; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize,
                                   bool richText = true);

// The visible text of the runs, concatenated.
std::string VisibleText(const std::vector<TextRun>& runs);

// Number of code points in UTF-8 text (each malformed byte counts as one).
int CountCodePoints(std::string_view utf8);
// The longest prefix of at most `maxCodePoints` code points, never cutting a code point in two.
std::string_view TruncateCodePoints(std::string_view utf8, int maxCodePoints);

}  // namespace Engine

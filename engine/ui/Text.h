#pragma once
// A text label. The text is stored as authored; with rich text on (the default) its tags are parsed into
// coloured and sized runs (see RichText.h); with it off every character shows literally, as for text the
// player typed. Renderers draw Runs(); headless the preferred size is estimated so layouts work without a
// font: each code point is 0.55 x its run's size wide, each line 1.2 x its largest size high.
// With shrinkToFit the renderer keeps the text on its lines (no wrapping) and draws every run smaller by
// one factor, when needed, so that the whole text fits the rectangle (labels that show a player's name).

#include <string>
#include <vector>

#include "engine/core/VisualChanges.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text final : public Graphic {
public:
    static constexpr float kGlyphWidth = 0.55f;  // x font size, per code point
    static constexpr float kLineHeight = 1.2f;   // x the line's largest size

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // Pixels of the canvas.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) {
        VisualChanges::Note();
        alignment = value;
    }
    bool RichText() const { return richText; }
    void SetRichText(bool value);
    bool ShrinkToFit() const { return shrinkToFit; }
    void SetShrinkToFit(bool value) {
        VisualChanges::Note();
        shrinkToFit = value;
    }
    // Resource path of the font; empty: the default font.
    const std::string& FontPath() const { return fontPath; }

    // The runs to draw, in the label's colour and size where no tag applies.
    const std::vector<TextRun>& Runs() const;
    // The text without tags.
    std::string VisibleText() const;
    float PreferredWidth() const;
    float PreferredHeight() const;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("richText", richText);
        v("font", fontPath);
        v("shrinkToFit", shrinkToFit);
    }

private:
    void Changed();

    // Authored.
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    std::string fontPath;
    bool shrinkToFit = false;
    // Runtime: the parse of the last text, colour and size it was made from.
    mutable std::vector<TextRun> runs;
    mutable std::string parsedText;
    mutable Color parsedColor;
    mutable float parsedSize = -1;
    mutable bool parsedRich = true;
};

}  // namespace Engine

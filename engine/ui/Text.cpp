/*
 * Holds a label's text and settings, and measures the label from its parsed runs. Runs parses on
 * demand and keeps the result, and the visible text and both preferred sizes are built on it. The
 * setters here do not parse; they report a change so that layouts are rebuilt later.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::Text)

namespace Engine {

void Text::SetText(std::string value) {
    if (value == text) return;
    VisualChanges::Note();
    text = std::move(value);
    Changed();
}

void Text::SetFontSize(float value) {
    VisualChanges::Note();
    // Negative sizes and NaN both fail the comparison and become 0.
    fontSize = value > 0 ? value : 0;
    Changed();
}

void Text::SetRichText(bool value) {
    VisualChanges::Note();
    richText = value;
    Changed();
}

void Text::Changed() {
    UiSystem::NotifyRectChanged();
}

const std::vector<TextRun>& Text::Runs() const {
    // Fields may be written directly by loading, so the parse is checked against its inputs.
    const Color c = GetColor();
    // The text is compared last, so the cheaper checks can settle it first. A new parse replaces
    // the contents of the list that earlier callers hold by reference.
    if (parsedSize != fontSize || parsedRich != richText || !(parsedColor == c) || parsedText != text) {
        runs = ParseRichText(text, c, fontSize, richText);
        parsedText = text;
        parsedColor = c;
        parsedSize = fontSize;
        parsedRich = richText;
    }
    return runs;
}

std::string Text::VisibleText() const {
    return Engine::VisibleText(Runs());
}

float Text::PreferredWidth() const {
    float widest = 0;
    float line = 0;
    for (const TextRun& r : Runs()) {
        size_t start = 0;
        while (true) {
            size_t nl = r.text.find('\n', start);
            std::string_view piece =
                std::string_view(r.text).substr(start, nl == std::string::npos ? nl : nl - start);
            // The width carries on from run to run until a newline: "ab" at size 20 followed by
            // "c" at size 10 gives 22 + 5.5 = 27.5.
            line += static_cast<float>(CountCodePoints(piece)) * kGlyphWidth * r.size;
            if (nl == std::string::npos) break;
            widest = std::max(widest, line);
            line = 0;
            start = nl + 1;
        }
    }
    return std::max(widest, line);
}

float Text::PreferredHeight() const {
    // Without this, the closing endLine would give an empty label the height of one line.
    if (VisibleText().empty()) return 0;
    float total = 0;
    float lineSize = 0;  // largest size of the current line's characters
    auto endLine = [&] {
        total += kLineHeight * (lineSize > 0 ? lineSize : fontSize);
        lineSize = 0;
    };
    for (const TextRun& r : Runs()) {
        size_t start = 0;
        while (true) {
            size_t nl = r.text.find('\n', start);
            size_t pieceEnd = nl == std::string::npos ? r.text.size() : nl;
            // A run that only ends the line adds no size to it. A line with no characters falls
            // back to fontSize, so "a", a blank line and "b" at size 10 measure 3 x 12 = 36.
            if (pieceEnd > start) lineSize = std::max(lineSize, r.size);
            if (nl == std::string::npos) break;
            endLine();
            start = nl + 1;
        }
    }
    endLine();
    return total;
}

}  // namespace Engine

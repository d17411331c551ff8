// Rich-text parsing of labels and the headless size estimate.

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using Engine::Color;
using Engine::TextRun;

namespace {
const Color kWhite = Color::White();
const Color kGrey{0xAA / 255.0f, 0xAA / 255.0f, 0xAA / 255.0f, 1};
const Color kRed = Color::Red();

struct RichCase {
    const char* name;
    const char* text;
    bool rich;
    std::vector<TextRun> runs;
};

const RichCase kCases[] = {
    {"plain text is one run", "Hello", true, {{"Hello", kWhite, 40}}},
    {"closed size tag", "12<size=85%>K</size>", true, {{"12", kWhite, 40}, {"K", kWhite, 34}}},
    {"unclosed colour runs to the end",
     "12<color=#AAAAAA>.<size=75%>0</size>",
     true,
     {{"12", kWhite, 40}, {".", kGrey, 40}, {"0", kGrey, 30}}},
    {"nested sizes multiply the surrounding size",
     "a<size=50%>b<size=50%>c</size>d</size>e",
     true,
     {{"a", kWhite, 40}, {"b", kWhite, 20}, {"c", kWhite, 10}, {"d", kWhite, 20}, {"e", kWhite, 40}}},
    {"absolute size", "<size=12>x", true, {{"x", kWhite, 12}}},
    {"colour with alpha, lower case hex",
     "<color=#ff000080>x</color>y",
     true,
     {{"x", Color(1, 0, 0, 128 / 255.0f), 40}, {"y", kWhite, 40}}},
    {"two unclosed colours: the inner one wins to the end",
     "<color=#FF0000>FPS: <color=#AAAAAA>60",
     true,
     {{"FPS: ", kRed, 40}, {"60", kGrey, 40}}},
    {"unknown tags show literally", "<b>bold</b> <i>", true, {{"<b>bold</b> <i>", kWhite, 40}}},
    {"malformed values show literally",
     "<color=red>x<size=%>y<size=-3>z",
     true,
     {{"<color=red>x<size=%>y<size=-3>z", kWhite, 40}}},
    {"a closing tag with nothing open shows literally",
     "a</color>b</size>",
     true,
     {{"a</color>b</size>", kWhite, 40}}},
    {"an unfinished tag shows literally", "a<color=#FF0000", true, {{"a<color=#FF0000", kWhite, 40}}},
    {"rich text off shows every tag",
     "<color=#FF0000>Bob</color>",
     false,
     {{"<color=#FF0000>Bob</color>", kWhite, 40}}},
    {"empty text has no runs", "", true, {}},
    {"a tag with nothing inside adds no run", "<size=50%></size>x", true, {{"x", kWhite, 40}}},
};
}  // namespace

TEST(RichText, ParsesTheTableOfMarkupCases) {
    for (const RichCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<TextRun> runs = Engine::ParseRichText(c.text, kWhite, 40, c.rich);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
            EXPECT_NEAR(runs[i].size, c.runs[i].size, 1e-4) << i;
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-4) << i;
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-4) << i;
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-4) << i;
        }
    }
}

TEST(RichText, CodePointHelpersNeverCutACharacterInTwo) {
    const std::string name = "Zo\xC3\xAB\xE2\x82\xAC!";  // Z o ë € !
    EXPECT_EQ(Engine::CountCodePoints(name), 5);
    EXPECT_EQ(Engine::TruncateCodePoints(name, 3), "Zo\xC3\xAB");
    EXPECT_EQ(Engine::TruncateCodePoints(name, 4), "Zo\xC3\xAB\xE2\x82\xAC");
    EXPECT_EQ(Engine::TruncateCodePoints(name, 0), "");
    EXPECT_EQ(Engine::CountCodePoints("\xFF\xFE"), 2);  // malformed bytes count one each
}

class TextLabel : public UiTest {};

TEST_F(TextLabel, PreferredSizeIsEstimatedFromGlyphCountsAndRunSizes) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* label = Engine::CreateUiObject("Label", canvas->Owner())->AddComponent<Engine::Text>();
    label->SetFontSize(40);
    label->SetText("12<size=50%>K</size>");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 2 * 0.55f * 40 + 0.55f * 20);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 1.2f * 40);
    label->SetText("ab\n<size=200%>c");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 0.55f * 80);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 1.2f * 40 + 1.2f * 80);
    label->SetText("");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 0);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 0);

    // Off for a player's name: the tags are text and count as glyphs.
    label->SetRichText(false);
    label->SetText("<b>");
    EXPECT_EQ(label->VisibleText(), "<b>");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 3 * 0.55f * 40);
}

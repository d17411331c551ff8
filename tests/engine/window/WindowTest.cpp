// The window's own duties: the screenshot option, screenshots as files, the screen it reports, and the
// text layout the canvas drawer uses.

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RichText.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/PngFile.h"
#include "engine/window/TextLayout.h"
#include "tests/engine/window/WindowFixture.h"

using namespace Engine;

namespace {

// A table of option texts, where a rejected row fills the frame and file columns only as
// placeholders. The rows fix that the frame must be a whole positive number (0, -5 and 12x fail),
// and that both sides of the colon must be present.
TEST(ScreenshotOption, ParsesFrameAndFileAndRejectsMalformedText) {
    struct Case {
        const char* text;
        bool ok;
        long long frame;
        const char* file;
    };
    const Case cases[] = {
        {"120:shot.png", true, 120, "shot.png"},
        {"1:/tmp/a:b.png", true, 1, "/tmp/a:b.png"},  // only the first colon splits
        {"0:shot.png", false, 0, ""},
        {"-5:shot.png", false, 0, ""},
        {"12x:shot.png", false, 0, ""},
        {":shot.png", false, 0, ""},
        {"30:", false, 0, ""},
        {"shot.png", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted row expects -1, so a parser that returns true without writing the frame
        // fails the comparison below.
        long long frame = -1;
        std::string file;
        EXPECT_EQ(ParseScreenshotOption(c.text, frame, file), c.ok);
        // The outputs are compared for accepted text only; what a rejected text leaves in them is
        // not fixed by this test.
        if (c.ok) {
            EXPECT_EQ(frame, c.frame);
            EXPECT_EQ(file, c.file);
        }
    }
}

class WindowDuties : public DrawTest {};

// DrawTest::SetUp has just set the screen size from the window, so the size checks do not depend
// on what an earlier test left behind.
TEST_F(WindowDuties, TheScreenReportsTheWindowAsAWindowedDisplayMode) {
    EXPECT_EQ(Screen::Width(), window->Width());
    EXPECT_EQ(Screen::Height(), window->Height());
    EXPECT_EQ(Screen::GetFullScreenMode(), FullScreenMode::Windowed);
    // Stops here on an empty list, because the loop would then pass without checking a single
    // mode.
    ASSERT_FALSE(Screen::Resolutions().empty());
    for (const Resolution& r : Screen::Resolutions()) {
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.refreshRate.Value(), 0.0);
    }
}

// Follows one frame through the PNG writer and back. On the 320 x 180 window the viewport covers
// 160 x 90 pixels, so (10, 10) is inside it and (310, 170) outside; an image flipped either way
// would swap colour and black at the first probe.
TEST_F(WindowDuties, AScreenshotFileHoldsWhatTheScreenShows) {
    SceneObject* o = SceneObject::Create("Camera");
    auto* camera = o->AddComponent<Camera>();
    camera->SetClearMode(CameraClear::SolidColor);
    camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    camera->SetViewport({0, 0, 0.5f, 0.5f});  // the lower-left quarter: orientation shows in the file
    DrawFrames(1);
    // The process id keeps test programs running at the same time from writing over each other's
    // file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("morvent-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(window->TakeScreenshot(file));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(ReadPng(file, w, h, rgba, error)) << error;
    // The pixels are in memory by now, so the file goes before the size checks, which can end the
    // test early.
    std::filesystem::remove(file);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    // Indexes rows from the bottom like DrawTest::At, but over the decoded file and its own width.
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    // The background times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. The tolerance of 2
    // leaves room for rounding only.
    EXPECT_TRUE(PixelNear(at(10, 10), 51, 102, 153, 2));
    EXPECT_TRUE(PixelNear(at(w - 10, h - 10), 0, 0, 0, 2));
    // The camera's viewport does not reach this pixel, yet the file must be opaque there.
    EXPECT_EQ(at(w - 10, h - 10).a, 255);
}

// Derives from the plain test class rather than DrawTest, so these tests need the font but no
// window or GLES context.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The second path is tried only when the first fails to load; with neither font the tests
        // skip instead of failing.
        if (!font.Load(Engine::Resources::FilePath("Fonts/DejaVuSans", ".ttf"), error) &&
            !font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) {
            GTEST_SKIP() << "No DejaVu font: " << error;
        }
    }
    TextLayoutResult Layout(const std::string& text, Vector2 rect, TextAnchor anchor, float size = 40) {
        return LayoutText(font, ParseRichText(text, Color::White(), size), rect, anchor);
    }
    FontAtlas font;
};

TEST_F(TextLayoutTest, AnchorsPlaceTheTextInsideTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float expectX, expectY;  // where the text block's centre lands, as fractions of the 400 x 200 rect
    };
    // The y fraction counts up, so the upper anchors have 1 and the lower one 0.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 1.0f},   {TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {TextAnchor::LowerRight, 1.0f, 0.0f},  {TextAnchor::MiddleLeft, 0.0f, 0.5f},
        {TextAnchor::UpperCenter, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextLayoutResult r = Layout("Hello", {400, 200}, c.anchor);
        ASSERT_FALSE(r.glyphs.empty());
        // The bounds start inside out, so the first glyph replaces all four.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const GlyphQuad& g : r.glyphs) {
            x0 = std::min(x0, g.position.x);
            x1 = std::max(x1, g.position.XMax());
            y0 = std::min(y0, g.position.y);
            y1 = std::max(y1, g.position.YMax());
        }
        // Glyph quads carry the distance field's padding (6 px at 40 px per em) around the ink.
        EXPECT_GE(x0, -8.0f);
        EXPECT_LE(x1, 408.0f);
        EXPECT_GE(y0, -8.0f);
        EXPECT_LE(y1, 208.0f);
        // The expected centre depends on the anchored side: for x, fraction 0 gives halfW, 0.5
        // gives 200 and 1 gives 400 - halfW. The y formula works the same way with 200 and halfH.
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        // The half height comes from the line box, not the quads, since the height of the ink
        // varies with the letters.
        const float halfW = (x1 - x0) * 0.5f, halfH = r.size.y * 0.5f;
        // The block touches the anchored side (within the glyphs' side bearings and the line box).
        EXPECT_NEAR(cx, c.expectX * 400 + (0.5f - c.expectX) * 2 * halfW, 6.0f);
        EXPECT_NEAR(cy, c.expectY * 200 + (0.5f - c.expectY) * 2 * halfH, 10.0f);
    }
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesAndNewlinesBreakLines) {
    const TextLayoutResult one = Layout("alpha beta gamma", {2000, 100}, TextAnchor::UpperLeft);
    EXPECT_EQ(one.lineCount, 1);
    // At this width no two of the words share a line, so both spaces become breaks.
    const TextLayoutResult wrapped = Layout("alpha beta gamma", {170, 300}, TextAnchor::UpperLeft);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.size.x, 170.0f);
    EXPECT_NEAR(wrapped.size.y, 3 * Text::kLineHeight * 40, 0.01f);
    // The empty line between the two newlines counts too: a, b, nothing, c.
    const TextLayoutResult lines = Layout("a\nb\n\nc", {2000, 300}, TextAnchor::UpperLeft);
    EXPECT_EQ(lines.lineCount, 4);
    // A word longer than the width stays whole on its own line.
    const TextLayoutResult longWord = Layout("incomprehensibilities", {50, 300}, TextAnchor::UpperLeft);
    EXPECT_EQ(longWord.lineCount, 1);
}

// Lays out each text twice, the second time with the shrinking argument set, so the plain result
// shows whether the text really overflows.
TEST_F(TextLayoutTest, ShrinkToFitKeepsANameOnOneLineInsideItsRectangle) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    // Sixteen of the widest letters, a name with spaces that would wrap, and a short name that fits.
    const Case cases[] = {{"WWWWWWWWWWWWWWWW", true}, {"Mm Mm Mm Mm Mm M", true}, {"Vex", false}};
    const Vector2 rect{300, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayoutResult plain =
            LayoutText(font, ParseRichText(c.text, Color::White(), 36), rect, TextAnchor::MiddleLeft);
        const TextLayoutResult fitted =
            LayoutText(font, ParseRichText(c.text, Color::White(), 36), rect, TextAnchor::MiddleLeft, true);
        EXPECT_EQ(fitted.lineCount, 1);
        EXPECT_LE(fitted.size.x, rect.x + 0.01f);
        EXPECT_LE(fitted.size.y, rect.y + 0.01f);
        if (c.shrinks) {
            // Either direction counts: the unbroken word is too wide, while the text with spaces
            // can wrap within the width and become too high instead.
            EXPECT_TRUE(plain.size.x > rect.x || plain.size.y > rect.y)
                << "the case overflows without shrinking";
            // At least 270 of the 300 units must stay in use.
            EXPECT_GT(fitted.size.x, rect.x * 0.9f) << "shrunk only as far as needed";
        } else {
            EXPECT_FLOAT_EQ(fitted.size.x, plain.size.x) << "a text that fits keeps its size";
        }
        for (const GlyphQuad& g : fitted.glyphs) {
            // Glyph quads carry the distance field's padding around the ink.
            EXPECT_GE(g.position.x, -8.0f);
            EXPECT_LE(g.position.XMax(), rect.x + 8.0f);
        }
    }
}

TEST_F(TextLayoutTest, RunsKeepTheirColoursAndSizesAndMissingGlyphsBecomeBoxes) {
    const TextLayoutResult r =
        Layout("<color=#FF0000>A</color><size=200%>B</size>\xEE\x80\x80", {1000, 200}, TextAnchor::UpperLeft);
    // The escaped bytes are one character, so three glyphs are expected; the indexing below relies
    // on that count.
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, Color::Red());
    EXPECT_FALSE(r.glyphs[0].box);
    // The factor is below 2 because the two quads belong to different letters, whose heights need
    // not match exactly.
    EXPECT_GT(r.glyphs[1].position.height, r.glyphs[0].position.height * 1.8f);
    EXPECT_TRUE(r.glyphs[2].box);
    // The line is as high as its largest run.
    EXPECT_NEAR(r.size.y, Text::kLineHeight * 80, 0.01f);
}

}  // namespace

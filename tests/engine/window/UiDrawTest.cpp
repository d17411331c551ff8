// The canvases as the GLES renderer draws them: sorting order, sibling order, canvas-group alpha, fill
// kinds, raw images of render textures and rich text. The 320 x 180 test window scales the 1920 x 1080
// reference by 1/6, so rectangles are given in reference pixels.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/window/WindowFixture.h"

using namespace Engine;

namespace {

class UiDraw : public DrawTest {
protected:
    Canvas* MakeCanvas(const char* name, int order) {
        SceneObject* o = CreateUiObject(name, nullptr);
        auto* c = o->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        return c;
    }
    // A rectangle by its lower-left corner and size in reference pixels of the canvas.
    template <class G>
    G* Make(const char* name, SceneObject* parent, Rect r, Color color) {
        SceneObject* o = CreateUiObject(name, parent);
        RectTransform* t = EnsureRectTransform(o);
        t->SetPivot({0, 0});
        t->SetPlacement({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        auto* g = o->AddComponent<G>();
        g->SetColor(color);
        return g;
    }
    // An empty object covering its parent.
    SceneObject* Cover(const char* name, SceneObject* parent) {
        SceneObject* o = CreateUiObject(name, parent);
        EnsureRectTransform(o)->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        return o;
    }
    Image* FullScreen(SceneObject* parent, Color color) {
        return Make<Image>("Back", parent, Rect(0, 0, 1920, 1080), color);
    }
};

TEST_F(UiDraw, CanvasesDrawInSortingOrderAndLaterSiblingsOnTop) {
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 1);
    FullScreen(bottom->Owner(), Color::Red());
    // The left half of the higher canvas covers the red; the later sibling covers the earlier one.
    Make<Image>("Green", top->Owner(), Rect(0, 0, 960, 1080), Color::Green());
    Make<Image>("Blue", top->Owner(), Rect(0, 0, 480, 1080), Color::Blue());
    DrawFrames(2);
    EXPECT_TRUE(PixelNear(AtFraction(0.1f, 0.5f), 0, 0, 255));
    EXPECT_TRUE(PixelNear(AtFraction(0.4f, 0.5f), 0, 255, 0));
    EXPECT_TRUE(PixelNear(AtFraction(0.8f, 0.5f), 255, 0, 0));
}

TEST_F(UiDraw, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    FullScreen(canvas->Owner(), Color::Black());
    SceneObject* outer = Cover("Outer", canvas->Owner());
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* inner = Cover("Inner", outer);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Make<Image>("Half", outer, Rect(0, 0, 960, 1080), Color::White());
    Make<Image>("Quarter", inner, Rect(960, 0, 960, 1080), Color::White());
    DrawFrames(2);
    EXPECT_TRUE(PixelNear(AtFraction(0.25f, 0.5f), 128, 128, 128, 6));
    EXPECT_TRUE(PixelNear(AtFraction(0.75f, 0.5f), 64, 64, 64, 6));
}

TEST_F(UiDraw, FilledImagesShowOnlyTheirFillAmount) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float fx, fy;  // a point expected filled
        float ex, ey;  // a point expected empty
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},
        {Image::FillMethod::Horizontal, 1, true, 0.5f, 0.75f, 0.5f, 0.25f, 0.5f},
        {Image::FillMethod::Vertical, 0, true, 0.25f, 0.5f, 0.1f, 0.5f, 0.6f},
        // Radial from the top, clockwise: a quarter covers the upper right.
        {Image::FillMethod::Radial360, 2, true, 0.25f, 0.7f, 0.8f, 0.3f, 0.8f},
        {Image::FillMethod::Radial360, 2, false, 0.25f, 0.3f, 0.8f, 0.7f, 0.8f},
        // Radial 90 from the bottom-left corner, clockwise, starts at the left edge's top.
        {Image::FillMethod::Radial90, 0, true, 0.5f, 0.2f, 0.8f, 0.8f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        Canvas* canvas = MakeCanvas("Canvas", 0);
        Image* image = FullScreen(canvas->Owner(), Color::White());
        image->SetType(Image::ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        DrawFrames(2);
        EXPECT_TRUE(PixelNear(AtFraction(c.fx, c.fy), 255, 255, 255));
        EXPECT_TRUE(PixelNear(AtFraction(c.ex, c.ey), 0, 0, 0));
        Destroy(canvas->Owner());
        DrawFrames(1);
    }
}

TEST_F(UiDraw, SlicedImagesKeepTheirBorderAtItsPixelSizeWhateverTheirRectangle) {
    // 64 x 64 pixels: a red frame 24 pixels wide around a green centre, the frame being the border.
    auto texture = std::make_shared<Texture>(64, 64);
    texture->Pixels().resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool frame = x < 24 || x >= 40 || y < 24 || y >= 40;
            std::uint8_t* p = &texture->Pixels()[(static_cast<size_t>(y) * 64 + x) * 4];
            p[0] = frame ? 255 : 0;
            p[1] = frame ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    texture->MarkChanged();
    auto sprite = std::make_shared<Sprite>(texture, Rect(0, 0, 64, 64), Vector2{0.5f, 0.5f},
                                           SpriteBorder{24, 24, 24, 24});
    Canvas* canvas = MakeCanvas("Canvas", 0);
    FullScreen(canvas->Owner(), Color::Blue());
    // 1440 x 720 reference pixels from (240, 180): 240 x 120 on the screen from (40, 30). The border of 24
    // reference pixels is 4 screen pixels wide.
    auto* image = Make<Image>("Frame", canvas->Owner(), Rect(240, 180, 1440, 720), Color::White());
    image->SetSprite(sprite);
    auto red = [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto green = [](Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    auto blue = [](Pixel p) { return p.b > 200 && p.r < 60 && p.g < 60; };

    // Simple: the frame stretches with the image, to 540 x 270 reference pixels.
    DrawFrames(2);
    EXPECT_EQ(Count(40, 60, 120, 90, red), 80 * 30) << "a simple image stretches its frame";

    image->SetType(Image::ImageType::Sliced);
    DrawFrames(2);
    // Left and right edges: 4 columns of red each, the rest of the row green (the centre's outer texels
    // blend with the frame's over the few pixels next to it, as magnified textures do).
    EXPECT_EQ(Count(40, 60, 44, 90, red), 4 * 30);
    EXPECT_EQ(Count(276, 60, 280, 90, red), 4 * 30);
    EXPECT_EQ(Count(52, 60, 268, 90, green), 216 * 30);
    // Bottom and top edges, corners included: 4 rows of red.
    EXPECT_EQ(Count(40, 30, 280, 34, red), 240 * 4);
    EXPECT_EQ(Count(40, 146, 280, 150, red), 240 * 4);
    EXPECT_EQ(Count(52, 42, 268, 138, green), 216 * 96);
    // Outside the rectangle the background shows.
    EXPECT_TRUE(blue(At(38, 90)));
    EXPECT_TRUE(blue(At(282, 90)));

    // Without its centre the frame is hollow.
    image->SetFillCenter(false);
    DrawFrames(2);
    EXPECT_EQ(Count(45, 35, 275, 145, blue), 230 * 110);
    EXPECT_EQ(Count(40, 60, 44, 90, red), 4 * 30);
}

TEST_F(UiDraw, RawImageShowsWhatACameraDrewIntoItsRenderTexture) {
    auto texture = std::make_shared<RenderTexture>(64, 64, 16);
    ASSERT_TRUE(texture->Create());
    SceneObject* camObject = SceneObject::Create("PreviewCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetClearMode(CameraClear::SolidColor);
    camera->SetBackgroundColor({1.0f, 0.5f, 0.0f, 1.0f});
    camera->SetTargetTexture(texture);
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* raw = Make<RawImage>("Preview", canvas->Owner(), Rect(960, 0, 960, 1080), Color::White());
    raw->SetTexture(texture);
    DrawFrames(2);
    // The camera drew into the texture only: the screen outside the raw image stays black.
    EXPECT_TRUE(PixelNear(AtFraction(0.75f, 0.5f), 255, 128, 0, 6));
    EXPECT_TRUE(PixelNear(AtFraction(0.25f, 0.5f), 0, 0, 0));
    camera->SetTargetTexture(nullptr);
    texture->Release();
}

TEST_F(UiDraw, RichTextColoursItsRunsAndMissingGlyphsDrawBoxes) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* label = Make<Text>("Label", canvas->Owner(), Rect(0, 0, 1920, 1080), Color::White());
    label->SetFontSize(200);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetText("<color=#FF0000>MMM</color> <color=#00FF00>MMM</color>");
    DrawFrames(2);
    auto red = [](Pixel p) { return p.r > 150 && p.g < 80 && p.b < 80; };
    auto green = [](Pixel p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    // Red letters on the left half only, green on the right half only.
    EXPECT_GT(Count(0, 0, width / 2, height, red), 100);
    EXPECT_EQ(Count(width / 2, 0, width, height, red), 0);
    EXPECT_GT(Count(width / 2, 0, width, height, green), 100);
    EXPECT_EQ(Count(0, 0, width / 2, height, green), 0);

    // A code point the font lacks still shows something.
    label->SetText("\xF0\x9F\x98\x80");
    DrawFrames(1);
    auto lit = [](Pixel p) { return p.r > 128; };
    EXPECT_GT(Count(0, 0, width, height, lit), 20);
}

TEST_F(UiDraw, BiggerSizeTagsDrawBiggerLetters) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* small = Make<Text>("Small", canvas->Owner(), Rect(0, 0, 960, 1080), Color::White());
    auto* big = Make<Text>("Big", canvas->Owner(), Rect(960, 0, 960, 1080), Color::White());
    small->SetFontSize(100);
    big->SetFontSize(100);
    small->SetText("H");
    big->SetText("<size=200%>H</size>");
    DrawFrames(2);
    auto lit = [](Pixel p) { return p.r > 128; };
    const int smallArea = Count(0, 0, width / 2, height, lit);
    const int bigArea = Count(width / 2, 0, width, height, lit);
    EXPECT_GT(smallArea, 10);
    // Twice the size, about four times the ink.
    EXPECT_GT(bigArea, smallArea * 3);
    EXPECT_LT(bigArea, smallArea * 5);
}

}  // namespace

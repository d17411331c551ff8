// Canvas scaling against the 1920 x 1080 reference, rescaling on screen changes, and nested sorting.

#include "tests/engine/ui/UiFixture.h"

using Engine::Vector2;

namespace {
struct ScaleCase {
    Vector2 screen;
    float match;
    float expected;
};
}  // namespace

TEST(CanvasScale, FollowsWidthAndHeightByTheMatchWeight) {
    const ScaleCase cases[] = {
        {{1920, 1080}, 1.0f, 1.0f},    {{1920, 1080}, 0.0f, 1.0f},      {{3840, 2160}, 0.5f, 2.0f},
        {{2400, 1080}, 1.0f, 1.0f},    {{2400, 1080}, 0.0f, 1.25f},     {{2400, 1080}, 0.5f, 1.118034f},
        {{1280, 720}, 1.0f, 2 / 3.0f}, {{1000, 2000}, 0.25f, 0.71519f}, {{0, 0}, 1.0f, 1 / 1080.0f},
        {{1920, 1080}, 7.0f, 1.0f},    {{3840, 1080}, -1.0f, 2.0f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " m=" << c.match);
        EXPECT_NEAR(Engine::Canvas::ComputeScaleFactor(c.screen, {1920, 1080}, c.match), c.expected, 1e-3);
    }
}

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ARootCanvasCoversTheScreenAndRescalesAtStep8aAfterAScreenChange) {
    Engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    Engine::RectTransform* corner = MakeRect("TopRight", canvas->Owner(), {0, 0}, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-50, -50});
    auto* rect = Engine::GetRectTransform(canvas->Owner());
    EXPECT_EQ(rect->Size(), Vector2(1920, 1080));
    EXPECT_EQ(corner->Position(), Engine::Vector3(1870, 1030, 0));

    Engine::Screen::SetSize(2400, 1080);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);  // not before step 8a
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);  // match height: 1080 / 1080
    EXPECT_EQ(rect->Size(), Vector2(2400, 1080));
    EXPECT_EQ(corner->Position(), Engine::Vector3(2350, 1030, 0));

    canvas->SetMatchWidthOrHeight(0);  // match width: 2400 / 1920
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.25f);
    EXPECT_NEAR(rect->Width(), 1920, 1e-3);
    EXPECT_NEAR(rect->Height(), 864, 1e-3);
    // Reference pixels map onto screen pixels: the 50 px inset is 62.5 screen px.
    EXPECT_NEAR(corner->Position().x, 2400 - 62.5f, 1e-3);
    EXPECT_NEAR(corner->Position().y, 1080 - 62.5f, 1e-3);
}

TEST_F(CanvasTest, NestedCanvasesInheritSortingUnlessTheyOverrideIt) {
    Engine::Canvas* root = MakeCanvas("Root", 3);
    Engine::Canvas* low = MakeCanvas("Low", 1);
    auto* nested = Engine::CreateUiObject("Nested", root->Owner())->AddComponent<Engine::Canvas>();
    nested->SetSortingOrder(-5);
    Engine::GetRectTransform(nested->Owner())->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), root);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 3);

    const Vector2 at{960, 540};
    MakeWidget<PointerRecorder>("inNested", nested->Owner(), at);
    MakeWidget<PointerRecorder>("inLow", low->Owner(), at);
    EXPECT_EQ(ui->Raycast(at)->Owner()->Name(), "inNested");

    // Overriding puts the nested canvas below the low root canvas.
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->EffectiveSortingOrder(), -5);
    EXPECT_EQ(ui->Raycast(at)->Owner()->Name(), "inLow");
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), root->ScaleFactor());
}

// The canvas above a nested one is looked up in the hierarchy of the moment: moved to another root, taken
// out to the top, under a root switched off and on, and under a canvas added between them.
TEST_F(CanvasTest, ANestedCanvasFollowsTheCanvasesAboveItThroughMovesAndSwitches) {
    Engine::Screen::SetSize(2400, 1080);
    Frames(1);
    Engine::Canvas* tall = MakeCanvas("Tall", 2);  // matches height: 1.0
    Engine::Canvas* wide = MakeCanvas("Wide", 7);
    wide->SetMatchWidthOrHeight(0);  // matches width: 1.25
    Engine::SceneObject* holder = Engine::CreateUiObject("Holder", tall->Owner());
    auto* nested = Engine::CreateUiObject("Nested", holder)->AddComponent<Engine::Canvas>();
    nested->SetSortingOrder(-4);

    struct Expected {
        bool root;
        Engine::Canvas* rootCanvas;
        float scale;  // of the root above; not checked for a root
        int order;
    };
    auto check = [&](const char* step, Expected e) {
        SCOPED_TRACE(step);
        EXPECT_EQ(nested->IsRootCanvas(), e.root);
        EXPECT_EQ(nested->RootCanvas(), e.rootCanvas);
        if (!e.root) {
            EXPECT_FLOAT_EQ(nested->ScaleFactor(), e.scale);
        }
        EXPECT_EQ(nested->EffectiveSortingOrder(), e.order);
    };
    check("under the tall root", {false, tall, 1.0f, 2});
    holder->SetParent(wide->Owner());
    check("moved under the wide root", {false, wide, 1.25f, 7});
    holder->SetParent(nullptr);
    check("taken out to the top", {true, nested, 0, -4});
    holder->SetParent(wide->Owner());
    wide->SetEnabled(false);
    check("under the wide root switched off", {true, nested, 0, -4});
    wide->SetEnabled(true);
    check("switched on again", {false, wide, 1.25f, 7});
    auto* middle = holder->AddComponent<Engine::Canvas>();
    middle->SetOverrideSorting(true);
    middle->SetSortingOrder(11);
    check("under an overriding canvas between", {false, wide, 1.25f, 11});
}

// The desktop stand-ins for touch: direction keys on the move stick and Escape on the pause button,
// going through the real UI dispatch (headless, no window needed).

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/DesktopControls.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

// A button of the game's own kind: a click handler that is no selectable.
class ClickTaker : public Component, public IPointerClickHandler {
public:
    std::vector<std::string>* clicks = nullptr;
    void OnPointerClick(const PointerEventData&) override { clicks->push_back(Owner()->Name()); }
};

class DesktopControlsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::ResetToHeadless();
        UiSystem::Get();
        input = &InputSystem::Get();
        SceneObject* root = CreateUiObject("Canvas", nullptr);
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        canvas = root;
    }
    void TearDown() override {
        WorldTest::TearDown();
        Screen::ResetToHeadless();
    }
    // A stick centred at `centre` (screen pixels of the 1920 x 1080 headless screen).
    OnScreenJoystick* MakeStick(const char* name, Vector2 centre) {
        SceneObject* o = CreateUiObject(name, canvas);
        EnsureRectTransform(o)->SetPlacement({0, 0}, {0, 0}, centre, {300, 300});
        o->AddComponent<Image>();
        auto* stick = o->AddComponent<OnScreenJoystick>();
        stick->SetMovementRange(100);
        return stick;
    }
    Button* MakeButton(const char* name, Vector2 centre) {
        SceneObject* o = CreateUiObject(name, canvas);
        EnsureRectTransform(o)->SetPlacement({0, 0}, {0, 0}, centre, {120, 120});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    // A full-screen image that takes every touch below it in the drawing order.
    SceneObject* MakeCover() {
        SceneObject* o = CreateUiObject("Cover", canvas);
        EnsureRectTransform(o)->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        o->AddComponent<Image>();
        return o;
    }
    SceneObject* MakeClickTaker(const char* name, Vector2 centre) {
        SceneObject* o = CreateUiObject(name, canvas);
        EnsureRectTransform(o)->SetPlacement({0, 0}, {0, 0}, centre, {120, 120});
        o->AddComponent<Image>();
        o->AddComponent<ClickTaker>()->clicks = &clicks;
        return o;
    }
    void Step(bool up, bool left, bool down, bool right) {
        controls.UpdateStick(*input, up, left, down, right);
        Frames(1);
    }

    InputSystem* input = nullptr;
    SceneObject* canvas = nullptr;
    DesktopControls controls;
    std::vector<std::string> clicks;
};

TEST_F(DesktopControlsTest, DirectionKeysHoldTheMoveStickAndReleasingThemLetsGo) {
    MakeStick("LookStick", {1500, 300});
    OnScreenJoystick* move = MakeStick("MoveStick", {1700, 300});  // named, so chosen over the left-most
    Frames(1);
    Step(true, false, false, false);
    EXPECT_TRUE(move->IsHeld());
    EXPECT_NEAR(move->Direction().x, 0.0f, 0.02f);
    // The push stays just inside the full range; the tolerance accepts lengths from 0.90 to 1.
    EXPECT_NEAR(move->Direction().y, 0.95f, 0.05f);
    // Up and right together: a diagonal of the same length.
    Step(true, false, false, true);
    // Equal parts of a vector 0.95 long are about 0.67 each. Simply adding both keys would give a
    // length of about 1.34.
    EXPECT_NEAR(move->Direction().x, move->Direction().y, 0.02f);
    EXPECT_NEAR(move->Direction().Magnitude(), 0.95f, 0.05f);
    Step(false, false, false, false);
    EXPECT_FALSE(move->IsHeld());
    EXPECT_EQ(move->Direction(), Vector2::Zero());
    EXPECT_FALSE(controls.StickHeld());
}

TEST_F(DesktopControlsTest, WithoutANamedStickTheLeftMostOneMoves) {
    // The right stick is created first, so picking by creation order would fail here.
    OnScreenJoystick* right = MakeStick("StickB", {1500, 300});
    OnScreenJoystick* left = MakeStick("StickA", {300, 300});
    Frames(1);
    Step(false, true, false, false);
    EXPECT_TRUE(left->IsHeld());
    EXPECT_FALSE(right->IsHeld());
    EXPECT_LT(left->Direction().x, -0.9f);
}

TEST_F(DesktopControlsTest, KeysDoNothingWhenNoStickIsShown) {
    Frames(1);
    Step(true, false, false, false);
    EXPECT_FALSE(controls.StickHeld());
    // No touch may be sent at all, or it could land on some other widget.
    EXPECT_EQ(input->TouchCount(), 0);
}

TEST_F(DesktopControlsTest, EscapeTapsTheShownPauseButtonOnly) {
    Button* pause = MakeButton("PauseButton", {1800, 1000});
    MakeButton("Other", {200, 200});
    Frames(1);
    // The return value tells whether a button could be tapped; the click itself arrives with the
    // next frame.
    EXPECT_TRUE(controls.TapPause(*input));
    Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"PauseButton"});

    pause->Owner()->SetActive(false);
    EXPECT_FALSE(controls.TapPause(*input));
    // Shown again, so that the next refusal can come only from the button not being interactable.
    pause->Owner()->SetActive(true);
    pause->SetInteractable(false);
    EXPECT_FALSE(controls.TapPause(*input));
    // Gives a tap sent by mistake the chance to arrive before the clicks are counted.
    Frames(1);
    EXPECT_EQ(clicks.size(), 1u);
}

// Two screens stacked, each with its own pause button in another place: Escape taps the one in front (a
// click handler of any kind), never the covered one, and taps nothing while every pause button is covered.
TEST_F(DesktopControlsTest, EscapeTapsThePauseButtonInFrontAndNoCoveredOne) {
    MakeButton("PauseButton", {200, 1000});
    SceneObject* cover = MakeCover();
    SceneObject* front = MakeClickTaker("FrontPause", {1800, 1000});
    Frames(1);
    EXPECT_TRUE(controls.TapPause(*input));
    Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"FrontPause"});

    front->SetActive(false);
    Frames(1);
    EXPECT_FALSE(controls.TapPause(*input)) << "the only other pause button is covered";
    Frames(1);
    EXPECT_EQ(clicks.size(), 1u);

    cover->SetActive(false);
    Frames(1);
    EXPECT_TRUE(controls.TapPause(*input));
    Frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"FrontPause", "PauseButton"}));
}

}  // namespace

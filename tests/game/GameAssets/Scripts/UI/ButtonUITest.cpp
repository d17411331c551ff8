// The game's button: the press-and-release table driven by notification scripts (tap, drag off, disabled
// mid-press, ...), the same through the real pointer dispatch of the UI, the click sound, and the
// pressed scale of the animated button.

#include "GameAssets/Scripts/UI/ButtonUI.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/UI/AnimatedButtonUI.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameAssets/Scripts/Audio/AudioFixture.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"
#include "tests/support/WorldFixture.h"

namespace ButtonTests {

// Counts the press and unpress calls of the base state machine.
class CountingButtonUI : public Morvent::UI::ButtonUI {
public:
    int presses = 0;
    // Compared with the table's expected value; it tells apart scripts that end with the same
    // number of clicks.
    int unpresses = 0;

protected:
    // The base method runs first, so the button keeps its normal behaviour and the counter only
    // observes it. The same holds for OnUnpress().
    void OnPress() override {
        ButtonUI::OnPress();
        ++presses;
    }
    void OnUnpress() override {
        ButtonUI::OnUnpress();
        ++unpresses;
    }
};

}  // namespace ButtonTests

ENGINE_COMPONENT(ButtonTests::CountingButtonUI)

using ButtonTests::CountingButtonUI;

// One row of the table: the notifications to send, in order, and what must hold after the last of
// them. The numbers are totals for the whole script, not for a single press.
struct ButtonScript {
    const char* name;
    std::vector<std::string> steps;  // "down", "exit", "up", "click", "disable", "enable"
    int clicks;
    int unpresses;
    bool pressedAfter;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ButtonScript. Without it a failing row would be printed as raw bytes.
void PrintTo(const ButtonScript& row, std::ostream* out) {
    *out << row.name;
}

class ButtonPresses : public WorldTest, public ::testing::WithParamInterface<ButtonScript> {};

TEST_P(ButtonPresses, TheStateMachineClicksOnlyForAPressThatEndsOverTheButton) {
    const ButtonScript& row = GetParam();
    // The button stands alone, without a canvas, and its handlers are called directly. The rows
    // therefore test the state machine apart from hit testing.
    auto* button = Engine::SceneObject::Create("Button")->AddComponent<CountingButtonUI>();
    int clicks = 0;
    button->Clicked.Add([&] { ++clicks; });
    const Engine::PointerEventData data;
    // Each word is compared with the six known steps in turn. A word that matches none of them
    // does nothing, so a new kind of step needs its own line here.
    for (const std::string& step : row.steps) {
        if (step == "down") button->OnPointerDown(data);
        if (step == "exit") button->OnPointerExit(data);
        if (step == "up") button->OnPointerUp(data);
        if (step == "click") button->OnPointerClick(data);
        if (step == "disable") button->SetInteractable(false);
        if (step == "enable") button->SetInteractable(true);
    }
    EXPECT_EQ(clicks, row.clicks);
    // The scripts "down, up, click" and "down, exit, up" differ here: a full tap unpresses twice,
    // on the release and again on the click, while a drag off unpresses once, on the exit, and the
    // release after it adds nothing.
    EXPECT_EQ(button->unpresses, row.unpresses);
    EXPECT_EQ(button->IsPressed(), row.pressedAfter);
    // Holds for every row, whether the press ended in a click or was cancelled; a leftover would
    // let a later click notification count without a press of its own.
    EXPECT_FALSE(button->IsReadyToClick()) << "no press is left ready to click";
}

// In "EnabledAgainClicksOnTheNextTap" the first tap falls on a disabled button and adds nothing,
// so the totals of one click and two unpresses come from the second tap alone. The last argument
// turns each row's name into the test's name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonPresses,
    ::testing::Values(
        ButtonScript{"TapClicksOnceAndUnpressesTwice", {"down", "up", "click"}, 1, 2, false},
        ButtonScript{"DragOffCancelsTheClick", {"down", "exit", "up"}, 0, 1, false},
        ButtonScript{"DragOffAndBackStillCancels", {"down", "exit", "up", "click"}, 0, 1, false},
        ButtonScript{"DisabledMidPressStillClicks", {"down", "disable", "up", "click"}, 1, 2, false},
        ButtonScript{"DisabledBeforeThePressNeverClicks", {"disable", "down", "up", "click"}, 0, 0, false},
        ButtonScript{"EnabledAgainClicksOnTheNextTap",
                     {"disable", "down", "up", "enable", "down", "up", "click"},
                     1,
                     2,
                     false},
        ButtonScript{"AnExitWithoutAPressDoesNothing", {"exit", "up", "click"}, 0, 0, false}),
    [](const ::testing::TestParamInfo<ButtonScript>& row) { return std::string(row.param.name); });

TEST(ButtonState, EveryWriteOfInteractableFiresStateChangedWithTheValue) {
    Engine::World world;
    auto* button = Engine::SceneObject::Create("Button")->AddComponent<Morvent::UI::ButtonUI>();
    std::vector<bool> seen;
    button->StateChanged.Add([&](bool value) { seen.push_back(value); });
    button->SetInteractable(true);
    button->SetInteractable(false);
    // Writes the value the button already has. The event must fire all the same, so a listener
    // cannot take it as proof that the state has changed.
    button->SetInteractable(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(button->Interactable());
}

// A button on a real canvas, pressed by queued touches through the UI's pointer dispatch, with the sound
// service and the test bank in place so the click sound can be heard on the null backend.
class ButtonOnCanvas : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The null backend records what is played instead of sounding it; ClickSounds() reads
        // those records through this pointer until TearDown() replaces the backend.
        backend = &Engine::Audio::UseNullBackend();
        AudioFixture::PutBank();  // the general configuration's click is sound 1, "Beep" here
        // Drops any configuration an earlier test left loaded, so the next use builds it anew.
        // TearDown() does the same for the tests that follow.
        Morvent::GeneralParameters::ReleaseInstance();
        ASSERT_NE(AudioFixture::CreateManager(), nullptr);
        Engine::UiSystem::Get();
        std::string error;
        auto node = Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(R"({
            "name": "Canvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
            "children": [{"name": "Start", "transform": {"type": "RectTransform", "sizeDelta": {"x": 300, "y": 120}},
                          "components": [{"type": "Text", "text": "START"},
                                         {"type": "AnimatedButtonUI", "scaleMultiplier": 0.5}]}]})"),
                                                     "canvas", error);
        ASSERT_TRUE(node) << error;
        Engine::SceneObject* canvas = Engine::Instantiate(node.get());
        button = canvas->FindChild("Start")->GetComponent<Morvent::UI::AnimatedButtonUI>();
        // Added before any listener of a test, so the plain counter is in place for every touch.
        button->Clicked.Add([this] { ++clicks; });
        // Gives the new canvas one frame before the first touch is queued at it.
        Frames(1);
    }
    void TearDown() override {
        // The world goes first, while the bank and the backend are still in place, so its objects
        // are destroyed before the sound they may use is taken away.
        WorldTest::TearDown();
        AudioFixture::RemoveBank();
        Morvent::GeneralParameters::ReleaseInstance();
        Engine::Audio::SetBackend(nullptr);
    }
    void Touch(Engine::TouchPhase phase, Engine::Vector2 at) {
        Engine::InputSystem::Get().QueueTouch(0, phase, at);
        // Every touch gets a frame of its own. The button thus sees the press and the release in
        // separate frames, and a test can look at the state between them.
        Frames(1);
    }
    // Counts the plays since SetUp(); nothing resets the records between touches.
    int ClickSounds() const {
        return static_cast<int>(backend->Records(Engine::AudioRecordKind::Play, "Beep").size());
    }

    static constexpr Engine::Vector2 kCentre{960, 540};
    // The button is 300 by 120, so centred on kCentre it reaches from 480 to 600 in height. A y of
    // 900 is well outside it.
    static constexpr Engine::Vector2 kOutside{960, 900};
    TemporaryProgressStore progress;
    Engine::NullAudioBackend* backend = nullptr;
    Morvent::UI::AnimatedButtonUI* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonOnCanvas, ATapClicksOnceAndPlaysTheClickSoundAfterwards) {
    std::vector<std::string> order;
    // The listener notes whether a sound had already been recorded when the click arrived. This
    // pins the order of the two, which the counts alone would not show.
    button->Clicked.Add([&] { order.push_back(ClickSounds() == 0 ? "clicked before the sound" : "late"); });
    Touch(Engine::TouchPhase::Began, kCentre);
    EXPECT_TRUE(button->IsPressed());
    Touch(Engine::TouchPhase::Ended, kCentre);
    EXPECT_EQ(clicks, 1);
    // The sound is looked for one frame after the click, so the test does not demand it within the
    // frame of the release.
    Frames(1);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(order, std::vector<std::string>{"clicked before the sound"});
}

TEST_F(ButtonOnCanvas, SlidingOffBeforeTheReleaseClicksNothing) {
    Touch(Engine::TouchPhase::Began, kCentre);
    // The pointer leaves while the finger is still down. This cancels the press at once, before
    // any release, and the later release outside must not bring it back.
    Touch(Engine::TouchPhase::Moved, kOutside);
    EXPECT_FALSE(button->IsPressed());
    Touch(Engine::TouchPhase::Ended, kOutside);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(ButtonOnCanvas, DisablingDuringThePressDoesNotStopTheClickButStopsTheNextPress) {
    Touch(Engine::TouchPhase::Began, kCentre);
    // Interactable is consulted when a press begins, not when it ends: the press already under way
    // still clicks, while the complete tap after it leaves the count at 1.
    button->SetInteractable(false);
    Touch(Engine::TouchPhase::Ended, kCentre);
    EXPECT_EQ(clicks, 1);
    Touch(Engine::TouchPhase::Began, kCentre);
    Touch(Engine::TouchPhase::Ended, kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonOnCanvas, TheAnimatedButtonShrinksWhilePressedAndGrowsBackAfterTheRelease) {
    EXPECT_FLOAT_EQ(button->PressedScale(), 0.9f) << "the authored 0.5 is replaced at creation";
    Touch(Engine::TouchPhase::Began, kCentre);
    Frames(6);  // 0.1 s, past the 0.05 s tween
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 0.9f, 1e-5f);
    Touch(Engine::TouchPhase::Ended, kCentre);
    // Only the frame of the release has run, 1/60 s, so the button must still be on its way back;
    // a button that jumped straight to full size would fail here.
    EXPECT_LT(button->GetTransform()->LocalScale().x, 1.0f) << "snapped to the pressed scale, then tweening";
    Frames(6);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.0f, 1e-5f);
}

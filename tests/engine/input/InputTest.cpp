// Fingers and their phases, the primary-press test, named actions, gamepad rumble, haptics and the input
// script parser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/support/WorldFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;

class Fingers : public WorldTest {
protected:
    Engine::InputSystem& input() { return Engine::InputSystem::Get(); }
};

TEST_F(Fingers, PhasesGoBeganMovedStationaryEndedAndTheFingerLeavesTheFrameAfter) {
    input().QueueTouch(4, TouchPhase::Began, {100, 100});
    Frames(1);
    ASSERT_NE(input().FindFinger(4), nullptr);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Began);
    EXPECT_TRUE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), Vector2(100, 100));

    input().QueueTouch(4, TouchPhase::Moved, {110, 100});
    input().QueueTouch(4, TouchPhase::Moved, {130, 90});
    Frames(1);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Moved);
    EXPECT_EQ(input().FindFinger(4)->delta, Vector2(30, -10));
    EXPECT_EQ(input().FindFinger(4)->startPosition, Vector2(100, 100));
    EXPECT_FALSE(input().PrimaryPressedThisFrame());

    Frames(1);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input().FindFinger(4)->delta, Vector2(0, 0));

    input().QueueTouch(4, TouchPhase::Ended, {130, 90});
    Frames(1);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Ended);
    EXPECT_EQ(input().TouchCount(), 0);
    Frames(1);
    EXPECT_EQ(input().FindFinger(4), nullptr);
}

TEST_F(Fingers, ASecondFingerIsNoPrimaryPressButTheMouseAlwaysIs) {
    input().QueueTouch(1, TouchPhase::Began, {10, 10});
    Frames(1);
    input().QueueTouch(2, TouchPhase::Began, {500, 500});
    Frames(1);
    EXPECT_FALSE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().TouchCount(), 2);
    input().QueueMouse(TouchPhase::Began, {700, 700});
    Frames(1);
    EXPECT_TRUE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), Vector2(700, 700));
}

TEST_F(Fingers, EventsForFingersThatDoNotTouchAreDroppedWithAWarning) {
    input().QueueTouch(9, TouchPhase::Moved, {1, 1});
    input().QueueTouch(9, TouchPhase::Ended, {1, 1});
    Frames(1);
    EXPECT_TRUE(input().FrameEvents().empty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "finger 9"), 2);
}

TEST_F(Fingers, CancellingAllTouchesEndsEveryTouchingFinger) {
    input().QueueTouch(1, TouchPhase::Began, {10, 10});
    input().QueueTouch(2, TouchPhase::Began, {20, 20});
    Frames(1);
    input().CancelAllTouches();
    Frames(1);
    ASSERT_EQ(input().FrameEvents().size(), 2u);
    EXPECT_EQ(input().FrameEvents()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(input().TouchCount(), 0);
}

class Actions : public WorldTest {};

TEST_F(Actions, PerformAndCancelAtStep4OnlyWhileEnabled) {
    Engine::InputAction fire("Fire", {"Space", "Gamepad/RightTrigger"});
    std::vector<std::string> calls;
    fire.performed.Add([&] { calls.push_back("performed"); });
    fire.cancelled.Add([&] { calls.push_back("cancelled"); });
    Engine::InputSystem& input = Engine::InputSystem::Get();

    input.QueueKey("Space", true);  // disabled: nothing
    Frames(1);
    input.QueueKey("Space", false);
    Frames(1);
    EXPECT_TRUE(calls.empty());

    fire.Enable();
    input.QueueKey("Space", true);
    EXPECT_FALSE(fire.IsPressed());  // queued, not yet delivered
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"performed"}));
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_TRUE(fire.WasPerformedThisFrame());
    // A second binding going down while the first is held does not perform again.
    input.QueueKey("Gamepad/RightTrigger", true);
    Frames(1);
    EXPECT_FALSE(fire.WasPerformedThisFrame());
    input.QueueKey("Space", false);
    Frames(1);
    EXPECT_TRUE(fire.IsPressed());
    input.QueueKey("Gamepad/RightTrigger", false);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"performed", "cancelled"}));
    EXPECT_FALSE(fire.IsPressed());

    // Pressed and released within one frame: both calls, in order, and performed this frame.
    input.QueueKey("Space", true);
    input.QueueKey("Space", false);
    Frames(1);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(fire.WasPerformedThisFrame());

    fire.Disable();
    input.QueueKey("Space", true);
    Frames(1);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(fire.IsPressed());
}

TEST_F(Actions, ACopyKeepsTheBindingsButStartsDisabledAndAnActionMayOutliveItsWorld) {
    auto action = std::make_unique<Engine::InputAction>("Jump", std::vector<std::string>{"J"});
    action->Enable();
    Engine::InputAction copy = *action;
    EXPECT_FALSE(copy.IsEnabled());
    EXPECT_EQ(copy.Bindings(), std::vector<std::string>{"J"});
    world.reset();
    EXPECT_FALSE(action->IsEnabled());
    action.reset();  // no access to the gone world's input system
}

namespace {
class FakeGamepad : public Engine::Gamepad {
public:
    std::vector<std::pair<float, float>> applied;

protected:
    void ApplyMotorSpeeds(float low, float high) override { applied.emplace_back(low, high); }
};

class FakeHaptics : public Engine::HapticsDevice {
public:
    std::vector<Engine::HapticPreset> played;
    void Play(Engine::HapticPreset preset) override { played.push_back(preset); }
};
}  // namespace

TEST(GamepadRumble, WithoutAGamepadCallsDoNothingAndWithOneSpeedsAreClampedAndHeld) {
    ASSERT_EQ(Engine::Gamepad::Current(), nullptr);
    Engine::Gamepad::SetCurrentMotorSpeeds(1, 1);  // no gamepad: no effect, no error
    {
        FakeGamepad pad;
        Engine::Gamepad::SetCurrent(&pad);
        Engine::Gamepad::SetCurrentMotorSpeeds(0.25f, 3.0f);
        EXPECT_FLOAT_EQ(pad.LowFrequencyMotor(), 0.25f);
        EXPECT_FLOAT_EQ(pad.HighFrequencyMotor(), 1.0f);
        pad.SetMotorSpeeds(-1, 0.5f);
        pad.ResetHaptics();
        EXPECT_EQ(pad.applied,
                  (std::vector<std::pair<float, float>>{{0.25f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}}));
    }
    EXPECT_EQ(Engine::Gamepad::Current(), nullptr);  // a destroyed gamepad uninstalls itself
}

TEST(HapticsSwitch, PlaysOnlyWhileOnAndWithADevice) {
    Engine::Haptics::Play(Engine::HapticPreset::Success);  // no device: nothing
    FakeHaptics device;
    Engine::Haptics::SetDevice(&device);
    Engine::Haptics::SetEnabled(false);
    Engine::Haptics::Play(Engine::HapticPreset::Success);
    Engine::Haptics::SetEnabled(true);
    Engine::Haptics::Play(Engine::HapticPreset::LightImpact);
    Engine::Haptics::SetDevice(nullptr);
    EXPECT_EQ(device.played, std::vector<Engine::HapticPreset>{Engine::HapticPreset::LightImpact});
    EXPECT_TRUE(Engine::Haptics::IsEnabled());
}

TEST(InputScriptParser, ReadsTouchesInFrameOrder) {
    Engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        Engine::InputScript::Parse("# comment\r\n5, 1, Ended, 10.5, 20\n\n  2 1 began 10.5 20\n"
                                   "5,0,began,1,2",
                                   script, error))
        << error;
    ASSERT_EQ(script.touches.size(), 3u);
    EXPECT_EQ(script.touches[0].frame, 2);
    EXPECT_EQ(script.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(script.touches[1].line, 2);  // frame 5 lines keep their file order
    EXPECT_EQ(script.touches[1].position, Vector2(10.5f, 20));
    EXPECT_EQ(script.touches[2].finger, 0);
}

TEST(InputScriptParser, AMalformedLineIsAnErrorNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1, 0, began, 1", "line 1: expected 5 values (frame, finger, phase, x, y), got 4"},
        {"1,0,began,1,2\n1, 0, ended, 1, 2, 3", "line 2: expected 5 values"},
        {"\n\n0, 0, began, 1, 2", "line 3: frame '0' is not a whole number from 1"},
        {"x, 0, began, 1, 2", "line 1: frame 'x'"},
        {"1, -1, began, 1, 2", "line 1: finger '-1'"},
        {"1, 0, tap, 1, 2", "line 1: unknown phase 'tap'"},
        {"1, 0, hover, 1, 2", "line 1: unknown phase 'hover'"},
        {"1, 0, began, 1e40, 2", "line 1: position '1e40, 2'"},
        {"1, 0, began, 1,, 2", "line 1: expected 5 values"},
        {"1, 0, began, nan, 2", "line 1: position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::InputScript script;
        script.touches.push_back({});
        std::string error;
        EXPECT_FALSE(Engine::InputScript::Parse(c.text, script, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(script.touches.size(), 1u);  // left unchanged
    }
    Engine::InputScript script;
    std::string error;
    EXPECT_FALSE(Engine::InputScript::Load("/nonexistent/script.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

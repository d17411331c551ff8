// Fingers and their phases, the primary-press test, named actions, gamepad rumble, haptics, the input
// script parser, its replay, and the recorder whose recordings replay to the same events.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/input/Gamepad.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/support/WorldFixture.h"

using Engine::TouchPhase;
using Engine::Vector2;

// Queued events take effect only when a frame runs, so the tests queue first, call Frames and then
// look at the fingers.
class Fingers : public WorldTest {
protected:
    Engine::InputSystem& input() { return Engine::InputSystem::Get(); }
};

TEST_F(Fingers, PhasesGoBeganMovedStationaryEndedAndTheFingerLeavesTheFrameAfter) {
    input().QueueTouch(4, TouchPhase::Began, {100, 100});
    Frames(1);
    // An ASSERT, because the lines below dereference the result.
    ASSERT_NE(input().FindFinger(4), nullptr);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Began);
    EXPECT_TRUE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), Vector2(100, 100));

    input().QueueTouch(4, TouchPhase::Moved, {110, 100});
    input().QueueTouch(4, TouchPhase::Moved, {130, 90});
    Frames(1);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Moved);
    // Both moves of the frame add up: from (100, 100) to (130, 90) gives (30, -10), not just the
    // last step of (20, -10). The start position stays where the finger went down.
    EXPECT_EQ(input().FindFinger(4)->delta, Vector2(30, -10));
    EXPECT_EQ(input().FindFinger(4)->startPosition, Vector2(100, 100));
    EXPECT_FALSE(input().PrimaryPressedThisFrame());

    // No event is queued for this frame, so a held finger turns Stationary by itself and its delta
    // returns to zero.
    Frames(1);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input().FindFinger(4)->delta, Vector2(0, 0));

    input().QueueTouch(4, TouchPhase::Ended, {130, 90});
    Frames(1);
    EXPECT_EQ(input().FindFinger(4)->phase, TouchPhase::Ended);
    // An ended finger can still be found for the rest of this frame, so its last phase can be
    // read, but it no longer counts as touching.
    EXPECT_EQ(input().TouchCount(), 0);
    Frames(1);
    EXPECT_EQ(input().FindFinger(4), nullptr);
}

TEST_F(Fingers, ASecondFingerIsNoPrimaryPressButTheMouseAlwaysIs) {
    input().QueueTouch(1, TouchPhase::Began, {10, 10});
    Frames(1);
    input().QueueTouch(2, TouchPhase::Began, {500, 500});
    Frames(1);
    // Finger 1 is still down, so finger 2 joins the touch without being a primary press.
    EXPECT_FALSE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().TouchCount(), 2);
    input().QueueMouse(TouchPhase::Began, {700, 700});
    Frames(1);
    // The mouse press counts although two fingers are down, and the pointer position moves to it.
    EXPECT_TRUE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), Vector2(700, 700));
}

TEST_F(Fingers, EventsForFingersThatDoNotTouchAreDroppedWithAWarning) {
    input().QueueTouch(9, TouchPhase::Moved, {1, 1});
    input().QueueTouch(9, TouchPhase::Ended, {1, 1});
    Frames(1);
    EXPECT_TRUE(input().FrameEvents().empty());
    // One warning per dropped event, so the move and the end are both reported.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "finger 9"), 2);
}

TEST_F(Fingers, CancellingAllTouchesEndsEveryTouchingFinger) {
    input().QueueTouch(1, TouchPhase::Began, {10, 10});
    input().QueueTouch(2, TouchPhase::Began, {20, 20});
    Frames(1);
    input().CancelAllTouches();
    Frames(1);
    // The cancellation arrives as ordinary frame events, one for each touching finger, and with
    // phase Cancelled rather than Ended.
    ASSERT_EQ(input().FrameEvents().size(), 2u);
    EXPECT_EQ(input().FrameEvents()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(input().TouchCount(), 0);
}

class Actions : public WorldTest {};

TEST_F(Actions, PerformAndCancelAtStep4OnlyWhileEnabled) {
    // Two bindings feed one action. It goes down with the first of them and up only when the last
    // is released.
    Engine::InputAction fire("Fire", {"Space", "Gamepad/RightTrigger"});
    std::vector<std::string> calls;
    fire.performed.Add([&] { calls.push_back("performed"); });
    fire.cancelled.Add([&] { calls.push_back("cancelled"); });
    Engine::InputSystem& input = Engine::InputSystem::Get();

    input.QueueKey("Space", true);  // disabled: nothing
    Frames(1);
    // Released before Enable, so the action starts with its key up and the next press is a real
    // change.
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
    // The trigger is still held, so releasing Space must not cancel. "cancelled" arrives only
    // after the trigger is released too.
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
    // Two calls from the first press and two from this frame. Comparing only the key's state at
    // the start and end of the frame would miss the press, as it is up both times.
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
    // The copy takes the bindings but not the enabled state, so it does not begin to listen merely
    // by being copied.
    Engine::InputAction copy = *action;
    EXPECT_FALSE(copy.IsEnabled());
    EXPECT_EQ(copy.Bindings(), std::vector<std::string>{"J"});
    // The end of the world switches the action off, which is why the action can be destroyed
    // afterwards without an input system.
    world.reset();
    EXPECT_FALSE(action->IsEnabled());
    action.reset();  // no access to the gone world's input system
}

namespace {
// Keeps each pair of speeds the base class passes on to the device. The tests call the public
// setters, so what is recorded has already been through the clamping.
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
    // The current gamepad is shared by the whole process and not tied to a world, so the test
    // first makes sure none is installed.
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
        // Three calls, three pairs: 3.0 is cut to 1, -1 is raised to 0, and ResetHaptics sends
        // both motors to 0.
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
    // A preset played while the switch is off is dropped, not saved up: after switching on, the
    // device sees only LightImpact.
    Engine::Haptics::Play(Engine::HapticPreset::Success);
    Engine::Haptics::SetEnabled(true);
    Engine::Haptics::Play(Engine::HapticPreset::LightImpact);
    // The device is a local of this test, so it is taken out before it goes away. Taking it out
    // leaves the switch on, as the last check shows.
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
    EXPECT_EQ(script.touches[1].x, 10.5);
    EXPECT_EQ(script.touches[1].y, 20.0);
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
        {"1, mice, began, 1, 2", "line 1: finger 'mice'"},
        {"seed -3", "line 1: expected 'seed N'"},
        {"seed", "line 1: expected 'seed N'"},
        {"time 1", "line 1: expected 'time FRAME SECONDS'"},
        {"time 0 0.01", "line 1: expected 'time FRAME SECONDS'"},
        {"time 3 0", "line 1: expected 'time FRAME SECONDS'"},
        {"time 3 0.01\ntime 3 0.02", "line 2: time lines must name rising frames"},
        {"screen 1 1280", "line 1: expected 'screen FRAME WIDTH HEIGHT'"},
        {"screen 1 0 720", "line 1: expected 'screen FRAME WIDTH HEIGHT'"},
        {"screen 5 10 10\nscreen 2 10 10", "line 2: screen lines must name rising frames"},
        {"1, 0, began, 1e40, 2", "line 1: position '1e40, 2'"},
        {"1, 0, began, 1,, 2", "line 1: expected 5 values"},
        {"1, 0, began, nan, 2", "line 1: position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::InputScript script;
        // A marker entry: if parsing cleared or filled the script before failing, the size would
        // no longer be 1.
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

TEST(InputScriptParser, ReadsTheSeedScreensFrameTimesAndMouseLinesOfARecording) {
    Engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        Engine::InputScript::Parse("seed 18446744073709551615\n"
                                   "screen 1 1280 720\n"
                                   "time 1 0.0166666675\n"
                                   "3, Mouse, hover, 10, 20\n"
                                   "time 4 0.00833333\n"
                                   "screen 6, 640, 360\n"
                                   "4 mouse began 10 20\n",
                                   script, error))
        << error;
    ASSERT_TRUE(script.seed.has_value());
    // The largest 64-bit unsigned value, so a seed read through a signed or floating type would
    // not come back whole.
    EXPECT_EQ(*script.seed, 18446744073709551615ull);
    ASSERT_EQ(script.touches.size(), 2u);
    // The word "mouse", in any case used here, stands in the place of the finger number; the entry
    // then carries finger 0 and the mouse mark.
    EXPECT_TRUE(script.touches[0].mouse);
    EXPECT_EQ(script.touches[0].finger, 0);
    EXPECT_EQ(script.touches[0].phase, TouchPhase::Hover);

    // Each time and screen line holds from its frame until the next one.
    EXPECT_EQ(script.FrameTimeOf(1), 0.0166666675f);
    EXPECT_EQ(script.FrameTimeOf(3), 0.0166666675f);
    EXPECT_EQ(script.FrameTimeOf(4), 0.00833333f);
    EXPECT_EQ(script.FrameTimeOf(9000), 0.00833333f);
    // Frame 5 still has the screen set at frame 1, while frame 6 already has the new one: a line
    // takes effect in the very frame it names.
    ASSERT_NE(script.ScreenOf(5), nullptr);
    EXPECT_EQ(script.ScreenOf(5)->width, 1280);
    EXPECT_EQ(script.ScreenOf(6)->height, 360);

    // A plain script sets none of them.
    Engine::InputScript plain;
    ASSERT_TRUE(Engine::InputScript::Parse("2 1 began 1 1", plain, error)) << error;
    EXPECT_FALSE(plain.seed.has_value());
    // Zero seconds and a null screen mean that the script does not say. A time line cannot hold 0,
    // so the two cases stay apart.
    EXPECT_EQ(plain.FrameTimeOf(2), 0.0f);
    EXPECT_EQ(plain.ScreenOf(2), nullptr);
}

TEST(InputScriptPositions, AScreenPixelWrittenAsAScriptPositionComesBackExactly) {
    const Vector2 screens[] = {{1920, 1080}, {1280, 720}, {1366, 768}, {1000, 555}, {321, 181}, {3200, 1800}};
    for (const Vector2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        int misses = 0;
        // The step of 0.37 gives positions between whole pixels. y falls half as fast as x grows,
        // so it stays on each listed screen: on 321 x 181 it ends a little above 20.
        for (float x = 0; x < screen.x; x += 0.37f) {
            const Vector2 pixel{x, screen.y - x * 0.5f};
            const Vector2 back = Engine::ScriptToScreen(Engine::ScreenToScript(pixel, screen), screen);
            // Compared exactly, without a tolerance. Misses are counted so that a bad conversion
            // gives one failure per screen instead of thousands.
            misses += back == pixel ? 0 : 1;
        }
        EXPECT_EQ(misses, 0);
    }
}

// The process id in the file name keeps test processes that run side by side from sharing a
// recording.
class Recording : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        path = std::filesystem::temp_directory_path() /
               ("morvent-recording-" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override {
        // Removing a file that does not exist is no error, so this also suits the test that never
        // writes one.
        std::filesystem::remove(path);
        WorldTest::TearDown();
    }
    std::string Text() const {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    Engine::InputSystem& input() { return Engine::InputSystem::Get(); }

    std::filesystem::path path;
};

TEST_F(Recording, ARecordedRunReplaysToTheSameFingerEventsFrameByFrame) {
    // What a windowed run on a 1280 x 720 screen does: the mouse hovers and presses, a touch finger and a
    // stand-in finger hold while another is cancelled by a focus loss.
    const Vector2 screen{1280, 720};
    std::vector<std::vector<Engine::FingerEvent>> frames = {
        {{0, TouchPhase::Hover, {100.5f, 200.25f}, true}},
        {{0, TouchPhase::Began, {101, 201}, true}, {1, TouchPhase::Began, {640.3f, 359.9f}}},
        {{0, TouchPhase::Moved, {133.7f, 222.2f}, true}, {90, TouchPhase::Began, {1100, 100}}},
        {{0, TouchPhase::Ended, {133.7f, 222.2f}, true},
         {1, TouchPhase::Cancelled, {640.3f, 359.9f}},
         {90, TouchPhase::Cancelled, {1100, 100}}},
    };
    // The second and third frames take equally long, so four frames need only three time lines.
    const float times[] = {1.0f / 60, 0.0123456789f, 0.0123456789f, 0.3333333f};

    Engine::InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path.string(), 42, error)) << error;
    for (std::size_t i = 0; i < frames.size(); ++i)
        recorder.RecordFrame(static_cast<long long>(i + 1), times[i], screen, frames[i]);
    // Closed before loading, so the whole text is in the file and a failed write is reported here.
    ASSERT_TRUE(recorder.Close(error)) << error;

    Engine::InputScript script;
    ASSERT_TRUE(Engine::InputScript::Load(path.string(), script, error)) << error << "\n" << Text();
    EXPECT_EQ(script.seed, std::optional<std::uint64_t>(42));
    ASSERT_EQ(script.screens.size(), 1u) << "written when it changes only";
    EXPECT_EQ(script.screens[0].width, 1280);
    EXPECT_EQ(script.frameTimes.size(), 3u) << Text();
    // The times must match to the last bit, so the file has to hold enough digits for each float.
    // Frame 3 has no line of its own and takes the time of frame 2.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(script.FrameTimeOf(static_cast<long long>(i + 1)), times[i]) << "frame " << i + 1;

    // Played on the same screen, the script delivers the recorded events at their frames, the mouse as the
    // mouse.
    input().SetScreenSizeSource([screen] { return screen; });
    input().PlayScript(script);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        Frames(1);
        const std::vector<Engine::FingerEvent>& got = input().FrameEvents();
        // An ASSERT, since a shorter list would make the indexing below run past its end. Events
        // are compared by index, so their order within a frame must match too.
        ASSERT_EQ(got.size(), frames[i].size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].id, frames[i][k].id);
            EXPECT_EQ(got[k].phase, frames[i][k].phase);
            EXPECT_EQ(got[k].mouse, frames[i][k].mouse);
            EXPECT_EQ(got[k].position, frames[i][k].position) << "the very pixel";
        }
    }
}

TEST_F(Recording, AFileThatCannotBeWrittenIsNamed) {
    Engine::InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent/folder/recording.txt", 1, error));
    EXPECT_NE(error.find("/nonexistent/folder/recording.txt"), std::string::npos) << error;
    // A failed Open leaves the recorder closed, not half open.
    EXPECT_FALSE(recorder.IsOpen());
}

TEST_F(Fingers, AScriptedMousePressIsAPrimaryPressWhileAnotherFingerTouches) {
    Engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        Engine::InputScript::Parse("1 1 began 10 10\n2 mouse began 700 700\n3 2 began 50 50", script, error))
        << error;
    input().PlayScript(script);
    // Frame 1 puts finger 1 down and frame 2 the mouse, so the press is judged while the finger is
    // still held.
    Frames(2);
    EXPECT_TRUE(input().PrimaryPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), Vector2(700, 700));
    // Finger 2 goes down in frame 3 while others are still down. The mouse press of the frame
    // before must not count again.
    Frames(1);
    EXPECT_FALSE(input().PrimaryPressedThisFrame()) << "a finger is no mouse";
}

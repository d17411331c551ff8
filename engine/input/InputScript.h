#pragma once
// A recorded sequence of touches that a headless run replays, so a whole play-through can be driven from
// outside the process. Text form, one touch per line:
//
//     # frame, finger, phase, x, y        (x, y in pixels of the 1920 x 1080 reference screen)
//     10, 0, began, 960, 540
//     12, 0, ended, 960, 540
//     14, mouse, hover, 700, 300
//
// Values are separated by commas and/or spaces; blank lines and lines starting with '#' are skipped.
// `frame` is the frame number (1 = the first frame run) at whose step 4 the touch is delivered; lines
// are replayed in frame order, lines of one frame in file order. Phases: began, moved, stationary, ended,
// cancelled. The finger "mouse" is the desktop pointer (finger 0 as the mouse reports it: every press of
// it is a primary press), which may also hover.
//
// A recording (InputRecorder) adds what the run needs to happen again the same way:
//
//     seed 1234567                        the random seed of the run
//     screen 1, 1280, 720                 from frame 1 on the screen is 1280 x 720 pixels
//     time 1, 0.0166666675                from frame 1 on every frame lasts this many seconds
//
// Each `screen` and `time` line holds until the next one of its kind; their frames must rise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Finger.h"

namespace Engine {

struct ScriptedTouch {
    long long frame = 1;
    int finger = 0;
    bool mouse = false;  // the desktop pointer (finger 0)
    TouchPhase phase = TouchPhase::Began;
    // Reference pixels (1920 x 1080), kept at the precision written: a recording writes each position
    // with enough digits to land on the very screen pixel it recorded.
    double x = 0;
    double y = 0;
    int line = 0;  // 1-based line in the text
};

struct ScriptedFrameTime {
    long long frame = 1;  // first frame it applies to
    float seconds = 0;    // > 0
};

struct ScriptedScreen {
    long long frame = 1;  // first frame it applies to
    int width = 0;        // pixels, >= 1
    int height = 0;
};

struct InputScript {
    std::vector<ScriptedTouch> touches;         // in replay order
    std::vector<ScriptedFrameTime> frameTimes;  // ascending frame
    std::vector<ScriptedScreen> screens;        // ascending frame
    std::optional<std::uint64_t> seed;

    // The frame time the script sets for `frame`, or 0 when it sets none up to that frame.
    float FrameTimeOf(long long frame) const;
    // The screen the script sets for `frame`, or nullptr when it sets none up to that frame.
    const ScriptedScreen* ScreenOf(long long frame) const;

    // Parses the text form. On a malformed line returns false with `error` naming the line and what is
    // wrong ("line 3: unknown phase 'tap'"), and leaves `out` unchanged.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    // Reads and parses a file; an unreadable file is an error naming the path.
    static bool Load(const std::string& filePath, InputScript& out, std::string& error);
};

// A position in reference pixels, as a script holds it.
struct ScriptPoint {
    double x = 0;
    double y = 0;
};

// A script position on a screen of `screen` pixels, as the replay delivers it.
Vector2 ScriptToScreen(ScriptPoint reference, Vector2 screen);
// The script position of screen pixel `position`: ScriptToScreen gives `position` back exactly, so a
// replay presses the very pixel the recorded run pressed.
ScriptPoint ScreenToScript(Vector2 position, Vector2 screen);

}  // namespace Engine

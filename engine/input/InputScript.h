#pragma once
// A recorded sequence of touches that a headless run replays, so a whole play-through can be driven from
// outside the process. Text form, one touch per line:
//
//     # frame, finger, phase, x, y        (x, y in pixels of the 1920 x 1080 reference screen)
//     10, 0, began, 960, 540
//     12, 0, ended, 960, 540
//
// Values are separated by commas and/or spaces; blank lines and lines starting with '#' are skipped.
// `frame` is the frame number (1 = the first frame run) at whose step 4 the touch is delivered; lines
// are replayed in frame order, lines of one frame in file order. Phases: began, moved, stationary, ended,
// cancelled.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Finger.h"

namespace Engine {

struct ScriptedTouch {
    long long frame = 1;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // reference pixels (1920 x 1080)
    int line = 0;      // 1-based line in the text
};

struct InputScript {
    std::vector<ScriptedTouch> touches;  // in replay order

    // Parses the text form. On a malformed line returns false with `error` naming the line and what is
    // wrong ("line 3: unknown phase 'tap'"), and leaves `out` unchanged.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    // Reads and parses a file; an unreadable file is an error naming the path.
    static bool Load(const std::string& filePath, InputScript& out, std::string& error);
};

}  // namespace Engine

/*
 * Writes a run out as input script text: Open puts down the header with the seed, RecordFrame adds
 * the lines of one frame, and Close tells whether all of it was written. A frame's screen and time
 * lines come before its touches and are left out while the values stay the same. RecordFrame
 * reports no errors itself, since a failed write leaves its mark on the stream until Close tests
 * it.
 */
#include "engine/input/InputRecorder.h"

#include <cstdio>

#include "engine/input/InputScript.h"

namespace Engine {
namespace {

// Nine significant digits read back as the same float.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Seventeen read back as the same double.
std::string Precise(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

bool InputRecorder::Open(const std::string& filePath, std::uint64_t seed, std::string& error) {
    file.open(filePath, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write the input recording '" + filePath + "'";
        return false;
    }
    path = filePath;
    // Zero here means nothing written yet: a first frame of 0.0166666675 seconds differs from it
    // and so gets a time line.
    lastSeconds = 0;
    lastScreen = Vector2::Zero();
    file << "# Touches of a Morvent run, replayed with --input-script: frame, finger, phase, x, y in pixels "
            "of\n"
            "# the 1920 x 1080 reference screen; the seed, the screen and the time of each frame follow the "
            "run.\n"
         << "seed " << seed << "\n";
    return true;
}

void InputRecorder::RecordFrame(long long frame, float seconds, Vector2 screen,
                                const std::vector<FingerEvent>& events) {
    if (!file.is_open()) return;
    if (screen != lastScreen) {
        file << "screen " << frame << " " << static_cast<int>(screen.x) << " " << static_cast<int>(screen.y)
             << "\n";
        lastScreen = screen;
    }
    if (seconds != lastSeconds) {
        file << "time " << frame << " " << Number(seconds) << "\n";
        lastSeconds = seconds;
    }
    for (const FingerEvent& e : events) {
        // On a 1280 x 720 screen, pixel 640, 360 is written as 960 540.
        const ScriptPoint at = ScreenToScript(e.position, screen);
        file << frame << " ";
        if (e.mouse) {
            file << "mouse";
        } else {
            file << e.id;
        }
        file << " " << TouchPhaseName(e.phase) << " " << Precise(at.x) << " " << Precise(at.y) << "\n";
    }
}

bool InputRecorder::Close(std::string& error) {
    if (!file.is_open()) return true;
    // Buffered text may fail only when it is pushed out, so the flush has to come before the
    // stream is tested.
    file.flush();
    const bool written = static_cast<bool>(file);
    file.close();
    if (!written) {
        error = "the input recording '" + path + "' could not be written whole";
        return false;
    }
    return true;
}

}  // namespace Engine

#pragma once
// Writes what the fingers of a run did, frame by frame, in the input script's text form (InputScript.h),
// together with the run's seed, its screen size and each frame's time, so that the script played with
// `--input-script` runs the same frames again: the same touches at the same frames and pixels, the same
// frame times and the same random draws. Main thread only.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Finger.h"

namespace Engine {

class InputRecorder {
public:
    // Creates or empties `path` and writes the header with the run's seed. False with `error` naming the
    // file when it cannot be written.
    bool Open(const std::string& path, std::uint64_t seed, std::string& error);
    bool IsOpen() const { return file.is_open(); }

    // After each frame: its number (the clock's frame), its time in seconds, the screen size its input
    // step converted positions with, and the finger events that step applied (InputSystem::FrameEvents).
    // A time or screen line is written only when it differs from the one before.
    void RecordFrame(long long frame, float seconds, Vector2 screen, const std::vector<FingerEvent>& events);

    // Writes out what is left and closes the file. False with `error` when anything could not be written.
    bool Close(std::string& error);

private:
    std::ofstream file;
    std::string path;
    float lastSeconds = 0;
    Vector2 lastScreen;
};

}  // namespace Engine

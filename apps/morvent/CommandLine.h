#pragma once
// The executable's command line. Every option is checked whole before the game touches anything: a
// number must be written entirely as a number of its kind and lie in its range, a path option must not
// be empty, and the input script must be a readable file that parses. A bad option gives one message
// naming the option, the value and what is allowed, and the process exits with status 2.

#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputScript.h"

namespace Morvent::App {

// The largest frame number --frames and --screenshot accept: far beyond any run, small enough that frame
// counters never overflow.
inline constexpr long long kMaxFrames = 1'000'000'000'000LL;
// The longest fixed frame --frame-time accepts, in seconds.
inline constexpr float kMaxFrameTime = 1.0f;

struct CommandLine {
    bool headless = false;
    long long frames = -1;  // -1: until quit
    float frameTime = 0;    // 0: measured (windowed, headless without --frames) or 1/60 (headless)
    unsigned long long seed = 0;
    bool hasSeed = false;
    std::string dataDir;  // empty: the platform's persistent-data folder
    std::string assetsDir;
    std::string logFile;
    std::string inputScriptPath;
    Engine::InputScript inputScript;  // parsed from inputScriptPath
    std::string recordInputPath;      // write the run's touches, seed, screen and frame times here
    std::vector<std::pair<long long, std::string>> screenshots;  // after frame N, write FILE.png
    bool helpRequested = false;
};

// Parses argv. False with `error` set to the whole message (without the program name) on the first bad
// option; reading the input script is the only side effect.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

// The usage line printed with --help and after an unknown option.
const char* UsageText();

}  // namespace Morvent::App

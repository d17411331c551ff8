// Whole runs of the executable that must come out the same: a headless match run twice with the same
// seed, frame time and input script leaves the same preferences file and the same log, byte for byte; and
// a scripted run in a window (measured frame times, the window's own screen size) recorded with
// --record-input, run until its log shows the match started and then asked to quit, replays headless over
// the recorded frames to the same end.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using Morvent::Tests::GameExit;
using Morvent::Tests::GameProcess;
using Morvent::Tests::GameRun;
using Morvent::Tests::ReadWholeFile;

int Occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

class MatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("morvent-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Starts the game with `args` (its output into `name`.out); `videoDriver` "dummy" keeps it headless.
    std::unique_ptr<GameProcess> Start(const std::string& name, const std::vector<std::string>& args,
                                       const char* videoDriver) const {
        GameRun run;
        run.args = args;
        run.videoDriver = videoDriver;
        run.output = folder / (name + ".out");
        return std::make_unique<GameProcess>(run);
    }
    // The exit status of the run, -1 when it did not exit normally.
    static int Wait(const std::unique_ptr<GameProcess>& run) {
        const GameExit exit = run->Wait();
        EXPECT_TRUE(exit.started && !exit.timedOut && exit.signal == 0) << exit.Describe();
        return exit.status;
    }
    std::string Output(const std::string& name) const { return ReadWholeFile(folder / (name + ".out")); }
    std::vector<std::string> RunArgs(const std::string& name) const {
        return {"--data-dir", (folder / name).string(), "--log", (folder / (name + ".log")).string()};
    }
    std::string Preferences(const std::string& name) const {
        return ReadWholeFile(folder / name / "preferences.json");
    }
    std::string Log(const std::string& name) const { return ReadWholeFile(folder / (name + ".log")); }
    // The log from the game's start-up on, without the lines that name the window, GL and audio device.
    std::string GameLog(const std::string& name) const {
        const std::string all = Log(name);
        const std::size_t start = all.find("Start-up: ");
        return start == std::string::npos ? all : all.substr(start);
    }

    fs::path folder;
};

TEST_F(MatchRun, AHeadlessMatchRunTwiceLeavesTheSamePreferencesAndLogByteForByte) {
    // PLAY once the menu shows; the bots and the idle player then fight the whole match; continue on the
    // results. Frames of 1/30 s keep it within the suite's time.
    const fs::path script = folder / "touches.txt";
    std::ofstream(script) << "400 0 began 1540 195\n402 0 ended 1540 195\n";
    std::vector<std::unique_ptr<GameProcess>> runs;
    for (const char* name : {"first", "second"}) {
        std::vector<std::string> args = {"--headless",   "--frames",       "15000",
                                         "--frame-time", "0.0333333",      "--seed",
                                         "2024",         "--input-script", script.string()};
        std::vector<std::string> own = RunArgs(name);
        args.insert(args.end(), own.begin(), own.end());
        runs.push_back(Start(name, args, "dummy"));
    }
    EXPECT_EQ(Wait(runs[0]), 0) << Output("first");
    EXPECT_EQ(Wait(runs[1]), 0) << Output("second");

    const std::string log = Log("first");
    ASSERT_EQ(Occurrences(log, "match_ended"), 1) << "the match ended within the run:\n" << log;
    EXPECT_EQ(Occurrences(log, "[error]"), 0) << log;
    EXPECT_FALSE(Preferences("first").empty());
    EXPECT_EQ(Preferences("first"), Preferences("second"));
    EXPECT_EQ(log, Log("second"));
}

TEST_F(MatchRun, AScriptedRunInAWindowRecordedWithRecordInputReplaysHeadlessToTheSameEnd) {
#ifdef MORVENT_APP_EMULATOR
    GTEST_SKIP() << "Through the emulator the software renderer draws each window frame so slowly that the "
                    "road to the first card choice does not fit the suite's time; the native run covers this "
                    "test, and the cross-architecture comparisons cover headless replays.";
#endif
    // In the window, frames last as long as they take: PLAY once the menu shows, then the match prepare
    // reveal and the map behind the loading screen, up to the first card choice. How many frames that
    // takes follows the machine's speed, so the run is not cut at a frame count: it goes on until its log
    // shows the match started, three seconds more into the card choice, and is then asked to quit (as
    // closing the window does); the replay runs as many frames as were recorded.
    const fs::path script = folder / "touches.txt", recording = folder / "recording.txt";
    std::ofstream(script) << "700 0 began 1540 195\n702 0 ended 1540 195\n";
    std::vector<std::string> windowed = {
        "--seed", "31", "--input-script", script.string(), "--record-input", recording.string()};
    std::vector<std::string> own = RunArgs("window");
    windowed.insert(windowed.end(), own.begin(), own.end());
    const std::unique_ptr<GameProcess> window = Start("window", windowed, "offscreen");
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::minutes(5);
    std::optional<Clock::time_point> started;
    bool asked = false;
    while (!window->Ended()) {
        if (!started && Log("window").find("match_started") != std::string::npos) started = Clock::now();
        if (!asked &&
            ((started && Clock::now() - *started > std::chrono::seconds(3)) || Clock::now() > limit)) {
            window->AskToQuit();
            asked = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const GameExit exit = window->Wait();
    if (exit.output.find("running headless") != std::string::npos)
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << exit.output.substr(0, 300);
    ASSERT_TRUE(started.has_value()) << "the windowed run reaches the match within five minutes\n"
                                     << exit.Describe() << "\n"
                                     << GameLog("window");
    ASSERT_EQ(exit.status, 0) << exit.Describe();

    const std::string recorded = ReadWholeFile(recording);
    EXPECT_NE(recorded.find("\nseed 31\n"), std::string::npos) << recorded.substr(0, 400);
    EXPECT_NE(recorded.find("\nscreen 1 1280 720\n"), std::string::npos) << "the window's own size";
    const int frames = Occurrences(recorded, "\ntime ");
    EXPECT_GT(frames, 702) << "the measured frame times, past the tap";

    std::vector<std::string> replay = {"--headless", "--frames", std::to_string(frames), "--input-script",
                                       recording.string()};
    own = RunArgs("replay");
    replay.insert(replay.end(), own.begin(), own.end());
    ASSERT_EQ(Wait(Start("replay", replay, "dummy")), 0) << Output("replay");

    EXPECT_NE(Preferences("window").find("plays"), std::string::npos) << Preferences("window");
    EXPECT_EQ(Preferences("window"), Preferences("replay"));
    EXPECT_EQ(GameLog("window"), GameLog("replay"));
    EXPECT_EQ(Occurrences(GameLog("replay"), "match_started"), 1) << GameLog("replay");
}

}  // namespace

// The executable as a user runs it: every bad option is refused with a message naming the option, the
// value and what is allowed, exit status 2, before anything is loaded or written; a data folder that
// cannot hold the progress stops a headless run once, with exit status 1; a start-up that cannot reach
// the main menu exits non-zero with the fault instead of running on with an empty display.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using Morvent::Tests::GameExit;
using Morvent::Tests::GameRun;
using Morvent::Tests::ReadWholeFile;

// The search moves on by one character after a hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The count lets a test ask for exactly one message where a plain find would
// accept several.
int Occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// Gives each test an empty folder of its own. "data" inside it is never made here, so its presence
// after a run shows that the game, or the test itself, created it.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; the counter does the
        // same for the tests within one process.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("morvent-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The error-code overloads keep a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    // Runs the game with `args` in the test's folder, headless through the environment too, so no window
    // ever opens.
    GameExit Run(const std::vector<std::string>& args) const {
        GameRun run;
        run.args = args;
        run.workingFolder = folder;
        run.output = folder / "stdout.txt";
        run.errors = folder / "stderr.txt";
        GameExit exit = Morvent::Tests::RunGame(run);
        // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value. After
        // a crash or timeout the caller's own checks therefore still run.
        EXPECT_TRUE(exit.started && !exit.timedOut && exit.signal == 0) << exit.Describe();
        return exit;
    }

    fs::path folder;
};

// "<folder>" in either list stands for the test's folder. The rows are built before any SetUp has
// run, so the test body has to put the real path in.
struct BadOption {
    std::vector<std::string> args;
    std::vector<std::string> named;  // fragments of the message: option, value, what is allowed
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadOption.
// The quotes make an empty value or a leading blank visible.
void PrintTo(const BadOption& row, std::ostream* out) {
    for (const std::string& a : row.args) *out << "'" << a << "' ";
}

// WithParamInterface and not TestWithParam: the latter derives from testing::Test as well, which
// would give the class two Test bases.
class CommandLineBadOptions : public CommandLine, public ::testing::WithParamInterface<BadOption> {};

TEST_P(CommandLineBadOptions, AreRefusedWithExitStatusTwoBeforeAnythingIsLoadedOrWritten) {
    const BadOption& row = GetParam();
    const fs::path data = folder / "data", logFile = folder / "log.txt";
    // The good options come first, so a parser that acts on them at once would leave files behind.
    std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--log", logFile.string()};
    // The row's arguments go last, so the row holding just "--frames" really ends the command line
    // and no later word can be taken as its value.
    for (const std::string& a : row.args) args.push_back(a == "<folder>" ? folder.string() : a);
    const GameExit run = Run(args);

    EXPECT_EQ(run.status, 2) << run.errors;
    for (const std::string& fragment : row.named) {
        EXPECT_NE(run.errors.find(fragment == "<folder>" ? folder.string() : fragment), std::string::npos)
            << "missing '" << fragment << "' in: " << run.errors;
    }
    // The colon and blank matter: the usage text "usage: morvent" and the folder name
    // "morvent-app-..." do not match this prefix, so they do not disturb the count.
    EXPECT_EQ(Occurrences(run.errors, "morvent: "), 1) << "one message: " << run.errors;
    EXPECT_FALSE(fs::exists(data)) << "the data folder was touched";
    EXPECT_FALSE(fs::exists(logFile)) << "the log was opened";
}

// These three texts must match the game's wording letter for letter, limits included; a changed
// limit also needs new rows just past it, such as 1000000000001 here.
const std::string kFrames = "a whole number from 0 to 1000000000000";
const std::string kSeconds = "a number of seconds greater than 0 and at most 1";
const std::string kSeed = "a whole number from 0 to 18446744073709551615";

// The rows probe a number's usual weak spots: text, a sign, a blank, an empty value, a trailing
// unit, and one past the upper limit. 18446744073709551616 is 2^64, one more than 64 unsigned bits
// hold, so a parser that wraps round would read it as 0 and accept it.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineBadOptions,
    ::testing::Values(
        BadOption{{"--frames", "abc"}, {"--frames", "'abc'", kFrames}},
        BadOption{{"--frames", "1e3"}, {"--frames", "'1e3'", kFrames}},
        BadOption{{"--frames", "-5"}, {"--frames", "'-5'", kFrames}},
        BadOption{{"--frames", "99999999999999999999"}, {"--frames", "'99999999999999999999'", kFrames}},
        BadOption{{"--frames", "1000000000001"}, {"--frames", kFrames}},
        BadOption{{"--frames", " 7"}, {"--frames", "' 7'", kFrames}},
        BadOption{{"--frames", ""}, {"--frames", "''", kFrames}},
        BadOption{{"--frame-time", "-1"}, {"--frame-time", "'-1'", kSeconds}},
        BadOption{{"--frame-time", "abc"}, {"--frame-time", "'abc'", kSeconds}},
        BadOption{{"--frame-time", "nan"}, {"--frame-time", "'nan'", kSeconds}},
        BadOption{{"--frame-time", "inf"}, {"--frame-time", "'inf'", kSeconds}},
        BadOption{{"--frame-time", "0"}, {"--frame-time", "'0'", kSeconds}},
        BadOption{{"--frame-time", "2"}, {"--frame-time", "'2'", kSeconds}},
        BadOption{{"--frame-time", "0.02s"}, {"--frame-time", "'0.02s'", kSeconds}},
        BadOption{{"--seed", "xyz"}, {"--seed", "'xyz'", kSeed}},
        BadOption{{"--seed", "-1"}, {"--seed", "'-1'", kSeed}},
        BadOption{{"--seed", "18446744073709551616"}, {"--seed", kSeed}},
        BadOption{{"--screenshot", "0:shot.png"}, {"--screenshot", "'0:shot.png'", "FRAME:FILE.png"}},
        BadOption{{"--screenshot", "shot.png"}, {"--screenshot", "FRAME:FILE.png"}},
        BadOption{{"--data-dir", ""}, {"--data-dir", "''", "a folder"}},
        BadOption{{"--assets", ""}, {"--assets", "''", "a folder"}},
        BadOption{{"--input-script", "<folder>"}, {"--input-script", "<folder>", "is a folder, not a file"}},
        BadOption{{"--input-script", "/nonexistent/touches.txt"},
                  {"--input-script", "/nonexistent/touches.txt", "cannot read"}},
        BadOption{{"--record-input", "<folder>"}, {"--record-input", "<folder>", "not a folder"}},
        BadOption{{"--record-input", ""}, {"--record-input", "''", "a file to write"}},
        BadOption{{"--record-input", "/nonexistent/touches.txt"},
                  {"--record-input", "/nonexistent/touches.txt", "in an existing folder"}},
        BadOption{{"--frames"}, {"--frames needs a value"}},
        BadOption{{"--speed", "2"}, {"unknown option '--speed'", "usage: morvent"}}),
    [](const auto& row) {
        // gtest wants unique names made of letters, digits and underscores. Different values can
        // turn into the same text, so the index keeps them apart: row 2, "--frames" "-5", becomes
        // "Row2___frames__5".
        std::string name = "Row" + std::to_string(row.index);
        for (const std::string& a : row.param.args) {
            name += '_';
            // isalnum is undefined for a negative char, hence the cast.
            for (char c : a) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(CommandLine, AnInputScriptThatDoesNotParseIsRefusedNamingItsLine) {
    const fs::path script = folder / "touches.txt";
    std::ofstream(script) << "# frame finger phase x y\n10 0 began 960 540\n12 0 tap 960 540\n";
    const GameExit run =
        Run({"--headless", "--data-dir", (folder / "data").string(), "--input-script", script.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("line 3: unknown phase 'tap'"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST_F(CommandLine, GoodOptionsRunTheGameAndExitZero) {
    const fs::path script = folder / "touches.txt";
    std::ofstream(script) << "2 0 began 100 100\n3 0 ended 100 100\n";
    // The seed is the largest value allowed, the accepted neighbour of the refused
    // 18446744073709551616 in the table. The touch ends at frame 3, the same number as the frame
    // limit.
    const GameExit run =
        Run({"--headless", "--frames", "3", "--frame-time", "0.02", "--seed", "18446744073709551615",
             "--data-dir", (folder / "data").string(), "--input-script", script.string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_directory(folder / "data")) << "created at start-up";
}

// The name does double duty: the test body picks its set-up by it, and it becomes the test's
// suffix, so it must stay alphanumeric. A name unknown to the body falls into the read-only
// branch.
struct BadDataFolder {
    const char* name;
    const char* problem;  // in the message
};

void PrintTo(const BadDataFolder& row, std::ostream* out) {
    *out << row.name;
}

class CommandLineDataFolder : public CommandLine, public ::testing::WithParamInterface<BadDataFolder> {};

TEST_P(CommandLineDataFolder, ThatCannotHoldTheProgressStopsAHeadlessRunOnceNamingItAndTheFix) {
    const std::string kind = GetParam().name;
    fs::path data;
    if (kind == "AFile") {
        data = folder / "progress-file";
        std::ofstream(data) << "not a folder";
    } else if (kind == "NotCreatable") {
        // Linux lets nobody create folders in /proc, root included, so this row needs no skip.
        data = "/proc/morvent-no-such-folder/data";
    } else {
        // Root writes to a folder whatever its permission bits say, so the run would succeed and
        // the row would prove nothing.
        if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
        data = folder / "locked";
        fs::create_directories(data);
        // Replaces the permissions instead of adding to them: the folder can still be listed and
        // entered, but nothing can be created in it.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const GameExit run = Run({"--headless", "--frames", "5", "--data-dir", data.string()});
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(Occurrences(run.errors, data.string()), 1) << "said once: " << run.errors;
    EXPECT_NE(run.errors.find(GetParam().problem), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Fix: pass --data-dir with a folder"), std::string::npos) << run.errors;
    // The file in the folder's place must keep its text; a start-up that truncated or replaced it
    // would destroy a user's file.
    if (kind == "AFile") {
        EXPECT_EQ(ReadWholeFile(data), "not a folder");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineDataFolder,
                         ::testing::Values(BadDataFolder{"AFile", "is a file, not a folder"},
                                           BadDataFolder{"NotCreatable", "cannot be created"},
                                           BadDataFolder{"ReadOnly", "cannot be written"}),
                         [](const auto& row) { return std::string(row.param.name); });

// An assets folder that is the shipped one except for the files `replaced` (path -> text, "" removes it),
// built from links so nothing is copied.
fs::path PatchedAssets(const fs::path& into,
                       const std::vector<std::pair<std::string, std::string>>& replaced) {
    const fs::path shipped = MORVENT_ASSETS_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        // Folders are made on demand for the files in them, so an empty shipped folder does not
        // appear in the result.
        if (entry.is_directory()) continue;
        const fs::path relative = fs::relative(entry.path(), shipped);
        bool patched = false;
        for (const auto& [path, text] : replaced) patched = patched || relative == fs::path(path);
        if (patched) continue;
        fs::create_directories((into / relative).parent_path());
        // A relative link target is resolved from the link's own folder, so MORVENT_ASSETS_DIR has
        // to be an absolute path.
        fs::create_symlink(entry.path(), into / relative);
    }
    for (const auto& [path, text] : replaced) {
        // The first loop made no link for a replaced path, so an empty text leaves the file
        // absent. That skip also protects the shipped assets: opening a link for writing here
        // would overwrite the file it points to.
        if (text.empty()) continue;
        fs::create_directories((into / path).parent_path());
        std::ofstream(into / path) << text;
    }
    return into;
}

TEST_F(CommandLine, AStartUpThatCannotReachTheMainMenuExitsNonZeroWithTheFault) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> replaced;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a malformed loading screen",
         {{"Screens/LoadingScreenUI.json", "{\"type\": \"ObjectTemplate\",\n \"root\": {\"name\": }}"}},
         {"Start-up stopped: the loading screen", "LoadingScreenUI.json", "line 2, column"}},
        {"no main-menu scene",
         {{"Scenes/MainMenu.json", ""}},
         {"The main menu cannot be shown", "Scenes/MainMenu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the array gives "assets-0" and "assets-1". Sharing one folder would
        // fail, since create_symlink throws when the link already exists.
        const fs::path assets = PatchedAssets(folder / ("assets-" + std::to_string(&c - cases)), c.replaced);
        // The frame limit lets a game that wrongly carries on end by itself, so the status check
        // fails instead of the run waiting for its time limit.
        const GameExit run = Run({"--headless", "--frames", "600", "--data-dir", (folder / "data").string(),
                                  "--assets", assets.string()});
        EXPECT_EQ(run.status, 1) << run.errors;
        for (const std::string& fragment : c.named)
            EXPECT_NE(run.errors.find(fragment), std::string::npos)
                << "missing '" << fragment << "' in: " << run.errors;
    }
}

}  // namespace

// The launcher the app tests share: a run past its time limit is killed and reported as such instead of
// hanging the suite, and relative paths on the command line are taken from the run's working folder.
TEST_F(CommandLine, TheLauncherKillsARunPastItsTimeLimitAndStartsItInItsWorkingFolder) {
    // Run() is no use here, because it reports a timeout as a failure and this test wants one.
    GameRun run;
    run.args = {"--headless", "--data-dir", "data", "--log", "run.log"};  // no --frames: runs on
    run.workingFolder = folder;
    run.timeout = std::chrono::seconds(1);
    const GameExit exit = Morvent::Tests::RunGame(run);
    EXPECT_TRUE(exit.started);
    EXPECT_TRUE(exit.timedOut) << exit.Describe();
    // A process ended by a signal has no exit status of its own; -1 keeps it distinct from the 0,
    // 1 and 2 the other tests expect.
    EXPECT_EQ(exit.status, -1);
    EXPECT_EQ(exit.signal, SIGKILL);
    EXPECT_TRUE(fs::is_directory(folder / "data")) << "the data folder, relative to the working folder";
    EXPECT_TRUE(fs::exists(folder / "run.log"));
}

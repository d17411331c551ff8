#pragma once
// The game binary of this build started from a test, as a user starts it: its arguments, an environment
// made from the test's own (without the SDL drivers and the developer's data folder, which would change
// what the run does), a working folder, a time limit, and the exit status and output read back. In a cross
// build it goes through the build's emulator (AppLauncher).
//
//   GameRun run;
//   run.args = {"--headless", "--frames", "600", "--data-dir", data.string()};
//   run.output = folder / "run.out";              // stdout, and stderr unless run.errors names a file
//   const GameExit exit = RunGame(run);
//   EXPECT_EQ(exit.status, 0) << exit.Describe();
//
// GameProcess starts a run and waits for it later, so two runs can go side by side; a run left going (no
// --frames) can be asked to quit once it has shown what a test waits for.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/AppLauncher.h"

extern char** environ;

namespace Morvent::Tests {

struct GameRun {
    std::vector<std::string> args;  // after the binary's path
    // SDL's video driver: "dummy" keeps the run headless, "offscreen" opens a window on a software GLES
    // context (no display needed). Audio always goes to SDL's dummy driver.
    std::string videoDriver = "dummy";
    std::vector<std::string> environment;  // more "NAME=value" entries, over those made from the test's
    std::filesystem::path workingFolder;   // empty: the test's own
    std::filesystem::path output;          // stdout; empty: a temporary file, removed once read
    std::filesystem::path errors;          // stderr; empty: into `output` as well
    // The run is killed when it lasts longer (four times longer through an emulator), and the result
    // says so, instead of hanging until the test runner's own limit.
    std::chrono::seconds timeout{600};
};

struct GameExit {
    bool started = false;
    bool timedOut = false;
    int status = -1;     // the exit status; -1 when it did not start or did not exit normally
    int signal = 0;      // the signal that ended it, if one did
    std::string output;  // stdout (with stderr unless they went apart)
    std::string errors;  // stderr, when it went to its own file

    // How the run ended and what it wrote, for a failure message.
    std::string Describe() const {
        std::string text = !started      ? "the game did not start"
                           : timedOut    ? "the game was killed after its time limit"
                           : signal != 0 ? "the game was ended by signal " + std::to_string(signal)
                                         : "the game exited with status " + std::to_string(status);
        if (!output.empty()) text += "\n--- output ---\n" + output.substr(0, 4000);
        if (!errors.empty()) text += "\n--- errors ---\n" + errors.substr(0, 4000);
        return text;
    }
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameProcess {
public:
    // The game executable of this build: tests/<suite> -> apps/morvent/morvent in the same build tree.
    static std::filesystem::path Executable() {
#ifdef MORVENT_EXECUTABLE
        return MORVENT_EXECUTABLE;
#else
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" /
               "morvent" / "morvent";
#endif
    }

    explicit GameProcess(GameRun run) : run(std::move(run)) {
        Start();
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    // A run still going when the test leaves (a failed assertion) is killed, not left behind.
    ~GameProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        RemoveTemporary();
    }

    bool Started() const {
        return pid > 0;
    }
    // Whether the run has ended; it is still read back by Wait.
    bool Ended() const {
        if (pid <= 0) return true;
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid;
    }
    // Asks the run to quit, as closing its window does (the window turns the signal into a quit request,
    // so the run ends after its frame and saves as usual).
    void AskToQuit() {
        if (pid > 0) ::kill(pid, SIGTERM);
    }

    // Waits for the run to end (killing it at its time limit) and reads what it wrote.
    GameExit Wait() {
        GameExit exit;
        exit.started = pid > 0;
        if (pid > 0) {
            std::chrono::seconds limit = run.timeout;
#ifdef MORVENT_APP_EMULATOR
            limit *= 4;
#endif
            const auto deadline = std::chrono::steady_clock::now() + limit;
            int status = 0;
            for (;;) {
                const pid_t done = ::waitpid(pid, &status, WNOHANG);
                if (done == pid || (done < 0 && errno != EINTR)) break;
                if (std::chrono::steady_clock::now() >= deadline) {
                    exit.timedOut = true;
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            pid = -1;
            if (!exit.timedOut && WIFEXITED(status)) exit.status = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
        }
        exit.output = ReadWholeFile(outputFile);
        if (!run.errors.empty()) exit.errors = ReadWholeFile(run.errors);
        RemoveTemporary();
        return exit;
    }

private:
    void Start() {
        std::vector<std::string> argv = AppLauncher();
        argv.push_back(Executable().string());
        argv.insert(argv.end(), run.args.begin(), run.args.end());

        // The test's environment without what would change the run, then the drivers, then the run's own
        // entries (which replace any of the same name).
        auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        auto named = [&](const std::string& name) {
            for (const std::string& extra : run.environment)
                if (nameOf(extra) == name) return true;
            return false;
        };
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string name = nameOf(*e);
            if (name.rfind("SDL_", 0) != 0 && name != "MORVENT_DATA_DIR" && !named(name))
                env.emplace_back(*e);
        }
        if (!named("SDL_VIDEODRIVER")) env.push_back("SDL_VIDEODRIVER=" + run.videoDriver);
        if (!named("SDL_AUDIODRIVER")) env.emplace_back("SDL_AUDIODRIVER=dummy");
        env.insert(env.end(), run.environment.begin(), run.environment.end());

        outputFile = run.output;
        if (outputFile.empty()) {
            static std::atomic<int> counter{0};
            outputFile =
                std::filesystem::temp_directory_path() /
                ("morvent-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".out");
            temporary = true;
        }

        std::vector<char*> argPointers, envPointers;
        for (std::string& a : argv) argPointers.push_back(a.data());
        argPointers.push_back(nullptr);
        for (std::string& e : env) envPointers.push_back(e.data());
        envPointers.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (run.errors.empty()) {
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        } else {
            posix_spawn_file_actions_addopen(&actions, 2, run.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        }
        if (!run.workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, run.workingFolder.c_str());
        pid_t child = 0;
        const int spawned =
            ::posix_spawn(&child, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data());
        posix_spawn_file_actions_destroy(&actions);
        pid = spawned == 0 ? child : -1;
        EXPECT_EQ(spawned, 0) << "cannot start " << argv.front() << ": " << std::strerror(spawned);
    }

    void RemoveTemporary() {
        if (!temporary) return;
        std::error_code ignored;
        std::filesystem::remove(outputFile, ignored);
        temporary = false;
    }

    GameRun run;
    std::filesystem::path outputFile;
    bool temporary = false;
    pid_t pid = -1;
};

// Runs the game to its end.
inline GameExit RunGame(GameRun run) {
    return GameProcess(std::move(run)).Wait();
}

}  // namespace Morvent::Tests

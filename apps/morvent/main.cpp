// The Morvent executable: checks the command line whole, applies the process options (persistent-data
// folder, assets folder, random seed, audio backend) before anything touches the preferences store, checks
// that the data folder can hold the player's progress, creates the world, loads the boot scene and runs
// the frame loop, in a window or headless. With --record-input it writes the run's touches, seed, screen
// size and frame times as an input script; --input-script plays such a recording again, frame for frame.
//
// Exit status: 0 after a normal run, 2 for a bad command line, 1 when the game cannot start (a data
// folder that cannot be used in a headless run, a boot scene or main menu that does not load).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "apps/morvent/CommandLine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/FramePacer.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "engine/window/PlatformFolder.h"
#include "engine/window/Window.h"

namespace {

// A seed for a recorded run that was given none: drawn from the clocks, so every run differs, and
// written into the recording.
std::uint64_t FreshSeed() {
    Engine::RandomGenerator clock = Engine::RandomGenerator::FromClock();
    return (static_cast<std::uint64_t>(clock.NextUInt()) << 32) | clock.NextUInt();
}

}  // namespace

int main(int argc, char** argv) {
    Morvent::App::CommandLine options;
    std::string error;
    if (!Morvent::App::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "morvent: %s\n%s\n", error.c_str(), Morvent::App::UsageText());
        return 2;
    }
    if (options.helpRequested) {
        std::printf("%s\n", Morvent::App::UsageText());
        return 0;
    }
    if (!options.logFile.empty() && !Engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "morvent: cannot open the log file '%s' given to --log\n",
                     options.logFile.c_str());
        return 2;
    }

    // Without --data-dir or $MORVENT_DATA_DIR the saves go to the platform's folder for the app.
    Engine::UsePlatformDataFolder();

    // The replayed script keeps its touches; its seed, screens and frame times drive the loop below.
    Engine::InputScript timing;
    timing.seed = options.inputScript.seed;
    timing.frameTimes = options.inputScript.frameTimes;
    timing.screens = options.inputScript.screens;

    Morvent::Startup::BootOptions boot;
    boot.headless = options.headless;
    boot.dataDir = options.dataDir;
    boot.assetsDir = options.assetsDir;
    // A replay draws the random numbers of the run it plays again, and a recording must know its seed;
    // --seed overrides both.
    if (options.hasSeed) {
        boot.seed = options.seed;
    } else if (timing.seed) {
        boot.seed = timing.seed;
    } else if (!options.recordInputPath.empty()) {
        boot.seed = FreshSeed();
    }
    Morvent::Startup::ApplyBootOptions(boot);
    // Sounds that are not heard are not recorded either: only tests read those records.
    if (Engine::NullAudioBackend* silent = Engine::Audio::Null()) silent->KeepLog(false);

    Engine::World world;
    std::unique_ptr<Engine::Window> window;
    if (!options.headless) window = Engine::Window::Open();
    const bool headless = window == nullptr;

    // Nobody is there to read a notice in a headless run, so a folder that cannot hold the progress stops
    // it; a player in a window is told on screen and plays on without saving.
    if (!Morvent::Startup::CheckDataFolder(error)) {
        if (headless) {
            std::fprintf(stderr, "morvent: %s\n", error.c_str());
            return 1;
        }
        Morvent::Startup::ContinueWithoutSaving(error);
    }
    Engine::InputRecorder recorder;
    if (!options.recordInputPath.empty() && !recorder.Open(options.recordInputPath, *boot.seed, error)) {
        std::fprintf(stderr, "morvent: %s given to --record-input\n", error.c_str());
        return 2;
    }

    // A replayed recording runs every frame for the time the recorded frame took, unless --frame-time
    // forces one; headless it also takes the recorded screen size, so the UI lays out as it did.
    const bool replayFrameTimes = options.frameTime <= 0 && !options.inputScript.frameTimes.empty();
    // A headless run left going (no frame count, no forced or replayed frame time) keeps to the target
    // frame rate in real time, as a window does; other headless runs go as fast as they can with 1/60 s
    // frames.
    const bool paced = headless && options.frames < 0 && options.frameTime <= 0 && !replayFrameTimes;
    const float runFrameTime =
        options.frameTime > 0 ? options.frameTime : (headless && !paced ? 1.0f / 60.0f : 0.0f);
    const auto prepareFrame = [&](long long frame) {
        if (replayFrameTimes) {
            const float recorded = timing.FrameTimeOf(frame);
            world.SetFrameTime(recorded > 0 ? recorded : runFrameTime);
        }
        const Engine::ScriptedScreen* screen = headless ? timing.ScreenOf(frame) : nullptr;
        if (screen &&
            (screen->width != Engine::Screen::Width() || screen->height != Engine::Screen::Height()))
            Engine::Screen::SetSize(screen->width, screen->height);
    };
    world.SetFrameTime(runFrameTime);
    prepareFrame(1);
    Engine::FramePacer pacer;
    if (window) {
        for (auto& [frame, file] : options.screenshots) window->ScheduleScreenshot(frame, file);
    } else if (!options.screenshots.empty()) {
        Engine::Log::Warning("Screenshots need a window: none are taken in a headless run.");
    }

    if (!Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) {
        std::fprintf(stderr, "morvent: %s\n", error.c_str());
        return 1;
    }
    if (!options.inputScriptPath.empty())
        Engine::InputSystem::Get().PlayScript(std::move(options.inputScript));
    Engine::InputSystem& input = Engine::InputSystem::Get();
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        prepareFrame(world.GetClock().frame + 1);
        if (window) window->PumpEvents(world);
        world.RunFrame();
        if (recorder.IsOpen()) {
            recorder.RecordFrame(world.GetClock().frame, world.GetClock().unscaledDelta, input.ScreenSize(),
                                 input.FrameEvents());
        }
        if (window) window->Present(world);
        if (world.IsQuitRequested()) break;
        if (paced) pacer.Wait(world.GetClock().targetFrameRate);
    }
    Morvent::Startup::Shutdown(world);
    if (!recorder.Close(error)) {
        std::fprintf(stderr, "morvent: %s\n", error.c_str());
        return 1;
    }
    if (const std::string& failure = Morvent::Startup::FailureMessage(); !failure.empty()) {
        std::fprintf(stderr, "morvent: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

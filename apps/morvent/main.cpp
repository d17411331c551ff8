// The Morvent executable: checks the command line whole, applies the process options (persistent-data
// folder, assets folder, random seed, audio backend) before anything touches the preferences store, checks
// that the data folder can hold the player's progress, creates the world, loads the boot scene and runs
// the frame loop, in a window or headless.
//
// Exit status: 0 after a normal run, 2 for a bad command line, 1 when the game cannot start (a data
// folder that cannot be used in a headless run, a boot scene or main menu that does not load).

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "apps/morvent/CommandLine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/window/Window.h"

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

    Morvent::Startup::BootOptions boot;
    boot.headless = options.headless;
    boot.dataDir = options.dataDir;
    boot.assetsDir = options.assetsDir;
    if (options.hasSeed) boot.seed = options.seed;
    Morvent::Startup::ApplyBootOptions(boot);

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

    // A headless run left going (no frame count, no forced frame time) keeps to the target frame rate in
    // real time, as a window does; other headless runs go as fast as they can with 1/60 s frames.
    const bool paced = headless && options.frames < 0 && options.frameTime <= 0;
    world.SetFrameTime(options.frameTime > 0 ? options.frameTime
                                             : (headless && !paced ? 1.0f / 60.0f : 0.0f));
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
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (window) window->PumpEvents(world);
        world.RunFrame();
        if (window) window->Present(world);
        if (world.IsQuitRequested()) break;
        if (paced) pacer.Wait(world.GetClock().targetFrameRate);
    }
    Morvent::Startup::Shutdown(world);
    if (const std::string& failure = Morvent::Startup::FailureMessage(); !failure.empty()) {
        std::fprintf(stderr, "morvent: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

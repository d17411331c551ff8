// The Morvent executable: parses the command line, applies the process options (persistent-data folder,
// assets folder, random seed, audio backend) before anything touches the preferences store, creates the
// world, loads the boot scene and runs the frame loop, in a window or headless.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/window/Window.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;  // -1: until quit
    float frameTime = 0;    // 0: measured (windowed) or 1/60 (headless)
    unsigned long long seed = 0;
    bool hasSeed = false;
    std::string dataDir;
    std::string assetsDir;
    std::string logFile;
    std::string inputScript;  // touches replayed frame by frame (reference pixels)
    std::vector<std::pair<long long, std::string>> screenshots;  // after frame N, write FILE.png
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: morvent [--headless] [--frames N] [--frame-time S] [--seed N] [--data-dir DIR] "
                 "[--assets DIR] [--log FILE] [--input-script FILE] [--screenshot FRAME:FILE.png]...\n");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "morvent: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            o.frames = std::strtoll(v, nullptr, 10);
        } else if (a == "--frame-time") {
            const char* v = next("--frame-time");
            if (!v) return false;
            o.frameTime = std::strtof(v, nullptr);
        } else if (a == "--seed") {
            const char* v = next("--seed");
            if (!v) return false;
            o.seed = std::strtoull(v, nullptr, 10);
            o.hasSeed = true;
        } else if (a == "--data-dir") {
            const char* v = next("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = next("--assets");
            if (!v) return false;
            o.assetsDir = v;
        } else if (a == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) return false;
            long long frame = 0;
            std::string file;
            if (!Engine::ParseScreenshotOption(v, frame, file)) {
                std::fprintf(stderr, "morvent: --screenshot needs FRAME:FILE.png with FRAME >= 1, got '%s'\n",
                             v);
                return false;
            }
            o.screenshots.emplace_back(frame, file);
        } else if (a == "--log") {
            const char* v = next("--log");
            if (!v) return false;
            o.logFile = v;
        } else if (a == "--input-script") {
            const char* v = next("--input-script");
            if (!v) return false;
            o.inputScript = v;
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "morvent: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    if (!options.logFile.empty() && !Engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "morvent: cannot open log file '%s'\n", options.logFile.c_str());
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
    world.SetFrameTime(options.frameTime > 0 ? options.frameTime : (headless ? 1.0f / 60.0f : 0.0f));
    if (window) {
        for (auto& [frame, file] : options.screenshots) window->ScheduleScreenshot(frame, file);
    } else if (!options.screenshots.empty()) {
        Engine::Log::Warning("Screenshots need a window: none are taken in a headless run.");
    }

    std::string error;
    if (!Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) {
        std::fprintf(stderr, "morvent: %s\n", error.c_str());
        return 1;
    }
    if (!options.inputScript.empty() &&
        !Engine::InputSystem::Get().PlayScriptFile(options.inputScript, error)) {
        std::fprintf(stderr, "morvent: input script '%s': %s\n", options.inputScript.c_str(), error.c_str());
        return 2;
    }
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (window) window->PumpEvents(world);
        world.RunFrame();
        if (window) window->Present(world);
        if (world.IsQuitRequested()) break;
    }
    Morvent::Startup::Shutdown(world);
    return 0;
}

// The Morvent executable: parses the command line, creates the world and runs the frame loop.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;  // -1: until quit
    float frameTime = 0;    // 0: measured (windowed) or 1/60 (headless)
    unsigned long long seed = 0;
    bool hasSeed = false;
    std::string dataDir;
    std::string logFile;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: morvent [--headless] [--frames N] [--frame-time S] [--seed N] [--data-dir DIR] "
                 "[--log FILE]\n");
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
        } else if (a == "--log") {
            const char* v = next("--log");
            if (!v) return false;
            o.logFile = v;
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

    Engine::World world;
    world.SetFrameTime(options.frameTime > 0 ? options.frameTime : (options.headless ? 1.0f / 60.0f : 0.0f));
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        world.RunFrame();
        if (world.IsQuitRequested()) break;
    }
    world.Quit();
    return 0;
}

// A whole match on each real map, headless and with no player input, as the executable runs it: boot, the
// main menu, PLAY, the map, and every round (its card choice, then the bots' fight) until one side reaches
// the configured score. Reported: simulated seconds per CPU second
// of the match itself, its frames, kills and rounds (so the work is shown to be real), and the process's
// peak resident memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60 * 30;  // half an hour of play

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void WholeMatch(benchmark::State& state) {
    const int mapIndex = static_cast<int>(state.range(0));
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("morvent-match-bench-" + std::to_string(::getpid()));
    double simulated = 0;
    double cpu = 0;
    int frames = 0;
    int kills = 0;
    int rounds = 0;
    for (auto _ : state) {
        bool ended = false;
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Startup::ResetForTests();
        Morvent::Saves::SavesManager::Unload();
        Morvent::Startup::BootOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.seed = 17;
        Morvent::Startup::ApplyBootOptions(options);
        Engine::Preferences::Default().DeleteAll();
        Engine::LogCapture quiet;
        {
            Engine::World world;
            world.SetFrameTime(kFrame);
            std::string error;
            if (!Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            world.RunFrames(600);
            for (int i = 0; i < mapIndex; ++i) Morvent::Global::SavesManager().AddPlays();
            auto token = Morvent::EventBus::MatchEnded.AddListener([&ended](bool) { ended = true; });
            Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, {1540, 195});
            world.RunFrames(1);
            Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, {1540, 195});
            // Until the map's round controller opens the first round.
            for (int i = 0; i < 6000 && Morvent::Global::LevelController() == nullptr; ++i)
                world.RunFrames(1);
            state.ResumeTiming();

            const double start = CpuSeconds();
            int played = 0;
            for (; played < kMaxFrames && !ended; ++played) world.RunFrames(1);
            const Morvent::Levels::LevelController* level = Morvent::Global::LevelController();
            const int round = level != nullptr ? level->Round() : 0;
            cpu += CpuSeconds() - start;

            state.PauseTiming();
            simulated += played * kFrame;
            frames += played;
            rounds += round;
            for (const auto& member : Morvent::Matchmaking::Matchmaker::GetMatchMembers())
                kills += member->Kill;
            Morvent::EventBus::MatchEnded.RemoveListener(token);
            Morvent::Startup::Shutdown(world);
        }
        Morvent::Saves::SavesManager::Unload();
        std::filesystem::remove_all(dataDir);
        if (!ended) {
            // Timing stays paused: a skipped run reports the error and no figures.
            state.SkipWithError("the match did not end");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["frames"] = frames;
    state.counters["kills"] = kills;
    state.counters["rounds"] = rounds;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

}  // namespace

BENCHMARK(WholeMatch)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

// The match budget: a whole match on each real map, headless and with no player input, as the executable
// runs it: boot, the main menu, PLAY, the map, and every round fought by the ten bodies until one side
// reaches the configured score (each round's card choice is closed by raising RoundStarted, so the
// countdown's seconds are not counted as play). Frames are the phone target's 1/120 s.
//   WholeMatch/<map>: simulated seconds per CPU second of the match itself, mean and 99th-percentile CPU
//     time of a frame, the process's peak resident memory, and what the match did (frames, rounds, kills,
//     bot shots, physics queries, path queries), so the work is shown to be real.
//   RenderedMatch/<map>: the first kRenderedSeconds of the same match in a 1280 x 720 window on the GLES
//     renderer (SDL's offscreen driver when there is no display): the CPU time of the world's frame and
//     the wall time of the render path alone (drawing and presenting), per frame.
//   MainMenuFrame: a frame at the main menu after start-up, headless and in the window.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/window/Window.h"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kMaxFrames = 120 * 60 * 30;  // half an hour of play
constexpr float kRenderedSeconds = 20.0f;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double Percentile99(std::vector<double> v) {
    if (v.empty()) return 0;
    const std::size_t at =
        std::min(v.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

Engine::Window* BenchWindow() {
    static Engine::Window* window = [] {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::WindowSettings settings;
        settings.title = "Morvent match bench";
        return Engine::Window::Open(settings).release();
    }();
    return window;
}

// One game from a fresh record in a throwaway data folder, booted to the main menu.
class Game {
public:
    explicit Game(Engine::Window* shownIn) : window(shownIn) {
        dataDir =
            std::filesystem::temp_directory_path() / ("morvent-match-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Startup::ResetForTests();
        Morvent::Saves::SavesManager::Unload();
        Morvent::Startup::BootOptions options;
        options.headless = window == nullptr;
        options.dataDir = dataDir.string();
        options.seed = 17;
        Morvent::Startup::ApplyBootOptions(options);
        // As the executable runs: sounds that are not heard are not recorded.
        if (Engine::NullAudioBackend* silent = Engine::Audio::Null()) silent->KeepLog(false);
        Engine::Preferences::Default().DeleteAll();
        if (window != nullptr) {
            Engine::Screen::SetSize(window->Width(), window->Height());
            world.SetFrameTime(kFrame);
        } else {
            world.SetFrameTime(kFrame);
        }
        std::string error;
        booted = Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error);
        this->error = error;
        if (booted) Frames(static_cast<int>(10.0f / kFrame));
    }
    ~Game() {
        Morvent::Startup::Shutdown(world);
        Morvent::Saves::SavesManager::Unload();
        std::filesystem::remove_all(dataDir);
        if (window != nullptr) Engine::Screen::ResetToHeadless();
    }

    // One frame; in a window also its events and its drawing, whose wall time is added to renderSeconds.
    void Frame() {
        if (window == nullptr) {
            world.RunFrame();
            return;
        }
        window->PumpEvents(world);
        world.RunFrame();
        const double start = WallSeconds();
        window->Present(world);
        renderSeconds += WallSeconds() - start;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // PLAY on the main menu map `mapIndex` (the rotation moved on to it), up to the map's first round.
    bool Play(int mapIndex) {
        for (int i = 0; i < mapIndex; ++i) Morvent::Global::SavesManager().AddPlays();
        const Engine::Vector2 play = {1540.0f * Engine::Screen::Width() / 1920.0f,
                                      195.0f * Engine::Screen::Height() / 1080.0f};
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, play);
        Frame();
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, play);
        for (int i = 0; i < 12000 && Morvent::Global::LevelController() == nullptr; ++i) Frame();
        return Morvent::Global::LevelController() != nullptr;
    }
    // The frame of the match: a new round's card choice is closed at once.
    void MatchFrame() {
        Frame();
        Morvent::Levels::LevelController* level = Morvent::Global::LevelController();
        if (level != nullptr && level->Round() != round) {
            round = level->Round();
            Morvent::EventBus::RoundStarted.Invoke();
        }
    }

    Engine::World world;
    Engine::Window* window;
    std::filesystem::path dataDir;
    bool booted = false;
    std::string error;
    int round = 0;
    double renderSeconds = 0;
};

struct Counts {
    long long shots = Morvent::AI::AIActor::ShotCount();
    long long queries = Engine::Physics::QueryCount();
    long long paths = Engine::NavMesh::PathQueryCount();
};

void WholeMatch(benchmark::State& state) {
    const int mapIndex = static_cast<int>(state.range(0));
    std::vector<double> frameCpu;
    double simulated = 0;
    int kills = 0;
    int rounds = 0;
    long long shots = 0, queries = 0, paths = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::LogCapture quiet;
        Game game(nullptr);
        if (!game.booted || !game.Play(mapIndex)) {
            state.SkipWithError(game.booted ? "the map did not load" : game.error.c_str());
            return;
        }
        bool ended = false;
        auto token = Morvent::EventBus::MatchEnded.AddListener([&ended](bool) { ended = true; });
        const Counts before;
        state.ResumeTiming();
        int played = 0;
        for (; played < kMaxFrames && !ended; ++played) {
            const double start = ThreadCpuSeconds();
            game.MatchFrame();
            frameCpu.push_back(ThreadCpuSeconds() - start);
        }
        state.PauseTiming();
        const Counts after;
        shots += after.shots - before.shots;
        queries += after.queries - before.queries;
        paths += after.paths - before.paths;
        simulated += played * kFrame;
        rounds += game.round;
        for (const auto& member : Morvent::Matchmaking::Matchmaker::GetMatchMembers()) kills += member->Kill;
        Morvent::EventBus::MatchEnded.RemoveListener(token);
        if (!ended) state.SkipWithError("the match did not end");
        state.ResumeTiming();
    }
    const double cpu = std::accumulate(frameCpu.begin(), frameCpu.end(), 0.0);
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["frame_mean_us"] = Mean(frameCpu) * 1e6;
    state.counters["frame_p99_us"] = Percentile99(frameCpu) * 1e6;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.counters["sim_s"] = simulated;
    state.counters["frames"] = static_cast<double>(frameCpu.size());
    state.counters["rounds"] = rounds;
    state.counters["kills"] = kills;
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["physics_queries"] = static_cast<double>(queries);
    state.counters["path_queries"] = static_cast<double>(paths);
}

void RenderedMatch(benchmark::State& state) {
    Engine::Window* window = BenchWindow();
    if (window == nullptr) {
        state.SkipWithError("no OpenGL ES 3 context on this machine");
        return;
    }
    const int mapIndex = static_cast<int>(state.range(0));
    std::vector<double> frameCpu;
    std::vector<double> renderWall;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::LogCapture quiet;
        Game game(window);
        if (!game.booted || !game.Play(mapIndex)) {
            state.SkipWithError(game.booted ? "the map did not load" : game.error.c_str());
            return;
        }
        state.ResumeTiming();
        for (int played = 0; played < static_cast<int>(kRenderedSeconds / kFrame); ++played) {
            const double cpu = ThreadCpuSeconds();
            const double rendered = game.renderSeconds;
            game.MatchFrame();
            renderWall.push_back(game.renderSeconds - rendered);
            frameCpu.push_back(ThreadCpuSeconds() - cpu);
        }
    }
    state.counters["frame_cpu_mean_us"] = Mean(frameCpu) * 1e6;
    state.counters["render_mean_ms"] = Mean(renderWall) * 1e3;
    state.counters["render_p99_ms"] = Percentile99(renderWall) * 1e3;
    state.counters["frames"] = static_cast<double>(frameCpu.size());
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

// state.range(0): 0 headless, 1 in the window.
void MainMenuFrame(benchmark::State& state) {
    Engine::Window* window = state.range(0) != 0 ? BenchWindow() : nullptr;
    if (state.range(0) != 0 && window == nullptr) {
        state.SkipWithError("no OpenGL ES 3 context on this machine");
        return;
    }
    Engine::LogCapture quiet;
    Game game(window);
    if (!game.booted) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    std::vector<double> frameCpu;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        game.Frame();
        frameCpu.push_back(ThreadCpuSeconds() - start);
    }
    state.counters["frame_cpu_mean_us"] = Mean(frameCpu) * 1e6;
    state.counters["frame_p99_us"] = Percentile99(frameCpu) * 1e6;
    if (window != nullptr)
        state.counters["render_mean_ms"] =
            game.renderSeconds * 1e3 / static_cast<double>(std::max<std::size_t>(1, frameCpu.size()));
}

}  // namespace

BENCHMARK(WholeMatch)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RenderedMatch)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(MainMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The frame rate the window keeps, with the game run as the executable runs it in a window: 1280 x 720
// (SDL's offscreen driver when there is no display: a software GLES context), frames as long as they
// take, each paced by the window to the start-up target of 120 per second.
//   WindowRate/main_menu: 10 s standing at the main menu after start-up.
//   WindowRate/fight: PLAY pressed by an input-script tap, the reveal, the map behind its loading
//     screen and the card choice left to run out, then 10 s of the first round (the bots fight, the
//     player stands).
// Counters: the frames per second achieved, the main thread's CPU time per frame, the whole process's
// CPU time per frame (the software renderer's threads included) and the target.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/window/Window.h"

namespace {

constexpr double kMeasuredSeconds = 10.0;
// PLAY on the main menu as a finger taps it (reference pixels from the bottom-left corner).
constexpr const char* kTapPlay = "1, 0, began, 1540, 195\n3, 0, ended, 1540, 195\n";

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The game from a fresh record in a throwaway data folder, in the window, booted to the main menu.
class WindowGame {
public:
    explicit WindowGame(Engine::Window& shownIn) : window(shownIn) {
        dataDir =
            std::filesystem::temp_directory_path() / ("morvent-window-rate-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Startup::ResetForTests();
        Morvent::Saves::SavesManager::Unload();
        Morvent::Startup::BootOptions options;
        options.dataDir = dataDir.string();
        options.seed = 17;
        Morvent::Startup::ApplyBootOptions(options);
        Engine::Preferences::Default().DeleteAll();
        Engine::Screen::SetSize(window.Width(), window.Height());
        world.SetFrameTime(0.0f);  // measured, as in the executable's window
        booted = Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error);
        booted = booted && Until([] {
                     auto* ui = Morvent::UI::UIController::Instance();
                     auto* menu = ui ? ui->GetScreen<Morvent::UI::Screens::MainMenuScreenUI>() : nullptr;
                     return menu && menu->IsShown() &&
                            ui->GetScreen<Morvent::UI::Screens::LoadingScreenUI>() == nullptr;
                 });
        if (!booted && error.empty()) error = "the main menu did not show";
    }
    ~WindowGame() {
        Morvent::Startup::Shutdown(world);
        Morvent::Saves::SavesManager::Unload();
        std::filesystem::remove_all(dataDir);
        Engine::Screen::ResetToHeadless();
    }

    void Frame() {
        window.PumpEvents(world);
        world.RunFrame();
        window.Present(world);
    }
    // Frames until `done` holds, for at most two minutes of wall time; whether it held.
    bool Until(const std::function<bool()>& done) {
        const double end = WallSeconds() + 120.0;
        while (!done()) {
            if (WallSeconds() > end) return false;
            Frame();
        }
        return true;
    }
    // `seconds` of frames, measured into the state's counters.
    void Measure(benchmark::State& state, double seconds) {
        const double wall = WallSeconds(), thread = Seconds(CLOCK_THREAD_CPUTIME_ID),
                     process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        int frames = 0;
        while (WallSeconds() - wall < seconds) {
            Frame();
            ++frames;
        }
        const double elapsed = WallSeconds() - wall;
        state.counters["achieved_fps"] = frames / elapsed;
        state.counters["main_thread_cpu_ms_per_frame"] =
            (Seconds(CLOCK_THREAD_CPUTIME_ID) - thread) * 1e3 / frames;
        state.counters["process_cpu_ms_per_frame"] =
            (Seconds(CLOCK_PROCESS_CPUTIME_ID) - process) * 1e3 / frames;
        state.counters["target_fps"] = Engine::Time::TargetFrameRate();
        state.counters["frames"] = frames;
    }

    Engine::World world;
    Engine::Window& window;
    std::filesystem::path dataDir;
    bool booted = false;
    std::string error;
};

void WindowRate(benchmark::State& state, bool fight) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::WindowSettings settings;
    settings.title = "Morvent window rate";
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings);
    if (window == nullptr) {
        state.SkipWithError("no OpenGL ES 3 context on this machine");
        return;
    }
    for (auto _ : state) {
        Engine::LogCapture quiet;
        WindowGame game(*window);
        if (!game.booted) {
            state.SkipWithError(game.error.c_str());
            return;
        }
        if (fight) {
            Engine::InputScript script;
            std::string error;
            if (!Engine::InputScript::Parse(kTapPlay, script, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            int rounds = 0;
            auto token = Morvent::EventBus::RoundStarted.AddListener([&rounds] { ++rounds; });
            Engine::InputSystem::Get().PlayScript(script);
            const bool fighting = game.Until([&rounds] { return rounds > 0; });
            Morvent::EventBus::RoundStarted.RemoveListener(token);
            if (!fighting) {
                state.SkipWithError("the first round did not start");
                return;
            }
        }
        game.Measure(state, kMeasuredSeconds);
    }
}

}  // namespace

BENCHMARK_CAPTURE(WindowRate, main_menu, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WindowRate, fight, true)->Iterations(1)->Unit(benchmark::kSecond);

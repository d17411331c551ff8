// A scene holding the framework's settings manager, with the shipped settings preset, in a window (SDL's
// offscreen driver): the manager reads the settings file before its first frame, and from then on the
// window waits out each frame at the file's frame limit instead of the start-up target of 120.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "Vexhold/Scripts/Settings/SettingsManager.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PersistentData.h"
#include "engine/window/Window.h"

namespace fs = std::filesystem;

TEST(FrameLimitScenario, ASceneWithTheSettingsManagerPacesTheWindowToTheFilesFrameLimit) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path dataDir =
        fs::temp_directory_path() / ("morvent-frame-limit-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // 30 frames a second, and no vertical sync, so the window itself waits out the frame time.
    std::ofstream(dataDir / "Settings.json") << R"({"frameLimit": 30.7, "verticalSync": 2})";
    Engine::PersistentData::SetFolder(dataDir);
    Engine::Resources::SetRoot(MORVENT_ASSETS_DIR);
    auto restore = [&] {
        Engine::Screen::ResetToHeadless();
        Engine::QualitySettings::ResetToDefaults();
        Quenra::Vexhold::VexholdUtility::ResetToDefaults();
        Engine::PersistentData::SetFolder({});
        fs::remove_all(dataDir);
    };
    {
        Engine::World world;
        world.SetFrameTime(1.0f / 60.0f);
        Engine::WindowSettings settings;
        settings.width = 320;
        settings.height = 180;
        std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings);
        if (!window) {
            restore();
            GTEST_SKIP() << "No OpenGL ES 3 context can be created on this machine.";
        }
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                window->PumpEvents(world);
                world.RunFrame();
                window->Present(world);
            }
        };
        Engine::Time::SetTargetFrameRate(120);  // the start-up target
        world.CreateScene("Scenes/Settings", "Settings");
        Engine::SceneObject* holder = Engine::SceneObject::Create("Settings");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<Quenra::Vexhold::SettingsManager>();
        auto preset = Engine::Resources::Load<Quenra::Vexhold::Examples::DefaultSettingsPreset>(
            "Presets/Settings/Default");
        ASSERT_NE(preset, nullptr);
        manager->SetPreset(preset);
        holder->SetActive(true);
        EXPECT_EQ(Engine::Time::TargetFrameRate(), 120);

        frames(1);
        EXPECT_EQ(Engine::Time::TargetFrameRate(), 30) << "the file's limit, fraction dropped";
        EXPECT_EQ(Engine::Screen::VSyncCount(), 0);
        // Nine frames at 30 a second take 0.3 s of wall time (at 120 they would take 0.075 s). The window
        // keeps a schedule and makes up a lag of less than two frame times (a longer one starts the count
        // again), so when the frames before the count ran late, the nine span as little as seven frame
        // times (0.233 s). Only that lower bound is checked: a busy machine makes frames longer, never
        // shorter.
        frames(1);
        const auto start = std::chrono::steady_clock::now();
        frames(9);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(seconds, 0.23);
        world.Quit();
    }
    restore();
}

// The real game on the shipped assets in a window (SDL's offscreen driver), taken to the background and
// back by pushing SDL's lifecycle events: going away saves the preferences store to disk inside the event
// pump, before the app could be ended there; coming back reaches the "[Analytics]" object's focus call,
// which reports a second app activation to the social client (the first is the launch's).

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/World.h"
#include "engine/services/ServiceClients.h"
#include "engine/services/ServiceFakes.h"
#include "engine/storage/Preferences.h"
#include "engine/window/GlRenderBackend.h"
#include "engine/window/Window.h"
#include "tests/scenarios/GameScenario.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

}  // namespace

// Booted headless for the null audio backend; the window below draws.
class LifecycleScenario : public Morvent::Tests::GameScenario {
protected:
    LifecycleScenario() : GameScenario(5) {}
};

TEST_F(LifecycleScenario, GoingAwaySavesAtOnceAndComingBackReportsAnActivation) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::RecordingSocialClient social;
    Engine::ServiceClients::UseSocial(&social);
    {
        Engine::World world;
        world.SetFrameTime(1.0f / 60.0f);
        Engine::WindowSettings settings;
        settings.width = 320;
        settings.height = 180;
        std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings);
        if (!window) {
            Engine::ServiceClients::UseSocial(nullptr);
            GTEST_SKIP() << "No OpenGL ES 3 context can be created on this machine.";
        }
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                window->PumpEvents(world);
                world.RunFrame();
                window->Backend().FinishFrame();
            }
        };
        std::string error;
        ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
        frames(600);
        Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->GetScreen<Morvent::UI::Screens::MainMenuScreenUI>(), nullptr);
        EXPECT_EQ(social.activations, 1) << "the launch reports one activation";

        // A value only in memory: the app could be ended in the background before any later write.
        Engine::Preferences::Default().SetString("Lifecycle.Probe", "kept");
        const fs::path file = Engine::Preferences::Default().FilePath();
        ASSERT_EQ(ReadAll(file).find("Lifecycle.Probe"), std::string::npos);

        // The system side: once the app has gone away (the world's background hooks ran, the game's save
        // first, since it was added at boot), it reads the file while the event pump waits in the
        // background, then brings the app back. The wait is bounded, so an app that never goes away
        // fails here instead of hanging.
        std::atomic<bool> away{false};
        bool audioHeldAway = false;
        world.AddBackgroundHook([&] {
            audioHeldAway = Engine::Audio::Null() && Engine::Audio::Null()->Suspended();
            away = true;
        });
        Push(SDL_APP_WILLENTERBACKGROUND);
        Push(SDL_APP_DIDENTERBACKGROUND);
        std::string onDiskWhileAway;
        std::thread system([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!away && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            onDiskWhileAway = ReadAll(file);
            Push(SDL_APP_WILLENTERFOREGROUND);
            Push(SDL_APP_DIDENTERFOREGROUND);
        });
        window->PumpEvents(world);
        system.join();
        EXPECT_NE(onDiskWhileAway.find("\"Lifecycle.Probe\""), std::string::npos) << onDiskWhileAway;
        EXPECT_EQ(social.activations, 1) << "going away reports nothing";
        EXPECT_TRUE(audioHeldAway) << "the audio backend is suspended while the app is away";
        ASSERT_NE(Engine::Audio::Null(), nullptr);
        EXPECT_FALSE(Engine::Audio::Null()->Suspended()) << "and resumed on the return";

        world.RunFrame();
        frames(3);
        EXPECT_EQ(social.activations, 2) << "coming back reports an activation";
        EXPECT_EQ(social.initializeCalls, 1);
        Morvent::Startup::Shutdown(world);
    }
    Engine::ServiceClients::UseSocial(nullptr);
}

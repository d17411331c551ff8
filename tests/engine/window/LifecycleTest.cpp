// The persistent-data folder SDL gives the app, and the phone's lifecycle through SDL's events, pushed into
// the window's event queue: going to the background reaches the components' focus call and the world's
// background hooks inside the event pump, at once; the pump then waits there, running no frame, until the app
// is back; the return is a focus gain at the next frame. The system ending the app requests the quit.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/storage/PersistentData.h"
#include "engine/window/PlatformFolder.h"
#include "tests/engine/window/WindowFixture.h"

namespace {

std::vector<std::string> calls;

class FocusProbe : public Engine::Component {
protected:
    void OnFocusChanged(bool hasFocus) override { calls.push_back(hasFocus ? "Focus" : "Blur"); }
};

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

ENGINE_COMPONENT(FocusProbe)

class Lifecycle : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        calls.clear();
    }
};

TEST_F(Lifecycle, TheBackgroundReachesTheFocusCallAndTheHooksAtOnceAndThePumpWaitsForTheReturn) {
    Engine::SceneObject::Create("Probe")->AddComponent<FocusProbe>();
    std::atomic<bool> returned = false;
    world->AddBackgroundHook([&] { calls.push_back(returned ? "Hook after the return" : "Hook"); });
    DrawFrames(2);
    const long long frame = world->GetClock().frame;

    // The system sends focus loss and both background events together, the return later.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    std::thread system([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        returned = true;
        Push(SDL_APP_WILLENTERFOREGROUND);
        Push(SDL_APP_DIDENTERFOREGROUND);
    });
    const auto start = std::chrono::steady_clock::now();
    window->PumpEvents(*world);
    const auto waited = std::chrono::steady_clock::now() - start;
    system.join();
    EXPECT_TRUE(returned) << "the pump came back while the app was still in the background";
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_EQ(calls, (std::vector<std::string>{"Blur", "Hook"}));
    EXPECT_EQ(world->GetClock().frame, frame);

    world->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"Blur", "Hook", "Focus"}));
    EXPECT_FALSE(world->IsQuitRequested());
}

TEST_F(Lifecycle, TheSystemEndingTheAppRequestsTheQuitEvenFromTheBackground) {
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_TERMINATING);
    window->PumpEvents(*world);  // returns: the quit ends the wait
    EXPECT_TRUE(world->IsQuitRequested());
    EXPECT_FALSE(world->HasFocus());
}

TEST(PlatformFolder, SdlGivesTheUsersDataFolderForTheAppWhenNothingOverridesIt) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("morvent-xdg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string kept = previous ? previous : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    unsetenv("MORVENT_DATA_DIR");
    EXPECT_EQ(Engine::PlatformDataFolder(), home / "morvent");
    EXPECT_TRUE(std::filesystem::is_directory(home / "morvent"));

    Engine::UsePlatformDataFolder();
    EXPECT_EQ(Engine::PersistentData::Folder(), home / "morvent");
    Engine::PersistentData::SetFolder(home / "flag");
    EXPECT_EQ(Engine::PersistentData::Folder(), home / "flag") << "--data-dir still wins";
    Engine::PersistentData::SetFolder({});
    Engine::PersistentData::SetPlatformFolder({});
    if (previous) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(home);
}

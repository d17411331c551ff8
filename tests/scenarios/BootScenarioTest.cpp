// The whole start-up on the real assets, headless, as `morvent --headless --frames 600` runs it: the boot
// scene, the initialisation order, one loading screen reused for the main menu, the main-menu scene as
// scene index 1 and active, the main menu with FromGame false, the menu music under the loading screen,
// and the loading screen gone. Also a boot scene that cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Startup/EnterPoint.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::UI::ScreenUI;
using Morvent::UI::Screens::LoadingScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;

// Boots the game headless and checks what it leaves behind: the services in the log, the screens
// on the bus, the scenes in the world and the sounds in the null audio backend. The fixture turns
// bus events into strings in one shared trace, so a single comparison proves both which events
// came and in what order. Its listeners must be in place before a test loads the boot scene, or
// the first show would be missed. The second test loads boot files that must be refused and reads
// only the error text and the scene count.
class BootScenario : public Morvent::Tests::GameScenario {
protected:
    BootScenario() : GameScenario(7) {}

    void SetUp() override {
        GameScenario::SetUp();
        // The order of these two pushes matters: TearDown removes the show listener by index 0 and
        // the hide listener by index 1.
        tokens.push_back(
            Morvent::EventBus::ScreenShow.AddListener([this](ScreenUI* s) { Trace("show", s); }));
        tokens.push_back(
            Morvent::EventBus::ScreenHide.AddListener([this](ScreenUI* s) { Trace("hide", s); }));
        initializedToken =
            Morvent::EventBus::GameInitialized.AddListener([this] { trace.push_back("GameInitialized"); });
    }
    // The listeners capture this, so they have to leave the global bus before the fixture is
    // destroyed; otherwise a later event would call into a dead object.
    void TearDown() override {
        Morvent::EventBus::ScreenShow.RemoveListener(tokens[0]);
        Morvent::EventBus::ScreenHide.RemoveListener(tokens[1]);
        Morvent::EventBus::GameInitialized.RemoveListener(initializedToken);
        GameScenario::TearDown();
    }

    // Builds entries such as "show MainMenuScreenUI". Hiding the loading screen also records
    // whether music plays at that very moment, which could not be told once the frames have run.
    void Trace(const char* what, ScreenUI* screen) {
        std::string entry = std::string(what) + " " + Engine::TypeRegistry::SimpleNameOf(*screen);
        // Wrapping the literal in std::string compares the characters; two const char* would
        // compare addresses.
        if (what == std::string("hide") && dynamic_cast<LoadingScreenUI*>(screen)) {
            Morvent::Audio::AudioManager* audio = Morvent::Audio::AudioManager::Instance();
            // A missing manager, no current music and a stopped source all read as "(silent)".
            entry += audio && audio->CurrentMusic() && audio->CurrentMusic()->IsPlaying() ? " (music playing)"
                                                                                          : " (silent)";
        }
        trace.push_back(entry);
    }

    std::vector<std::string> trace;
    std::vector<Engine::Event<ScreenUI*>::Token> tokens;
    // Kept apart from the vector because it belongs to an event without arguments.
    Engine::Event<>::Token initializedToken = 0;
};

TEST_F(BootScenario, SixHundredHeadlessFramesBootIntoTheMainMenuWithItsMusic) {
    Engine::World world;
    // At this step the 600 frames below cover 10 seconds of game time.
    world.SetFrameTime(1.0f / 60.0f);
    std::string error;
    ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
    EXPECT_EQ(Engine::Time::TargetFrameRate(), Morvent::Startup::EnterPoint::kTargetFrameRate);
    world.RunFrames(600);

    // The initialisation order, as each service logged it when it was initialised.
    std::vector<std::string> initialised, expected;
    for (const Engine::LogLine& line : log.Lines()) {
        const std::string prefix = "Start-up: initialising ";
        // The prefix test comes first, so back() is never called on an empty line. The prefix has
        // 23 characters: "Start-up: initialising Audio." has 29, and 29 - 23 - 1 leaves the 5 of
        // "Audio", without the full stop.
        if (line.text.rfind(prefix, 0) == 0 && line.text.back() == '.') {
            initialised.push_back(line.text.substr(prefix.size(), line.text.size() - prefix.size() - 1));
        }
    }
    for (const auto& step : Morvent::Startup::EnterPoint::InitializationOrder())
        expected.emplace_back(step.service);
    // Comparing whole vectors also catches a service that is missing, repeated or out of place.
    EXPECT_EQ(initialised, expected);

    // One loading screen, GameInitialized once inside its show, the menu requested before it hides and
    // the music already playing when it does.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"show LoadingScreenUI", "GameInitialized", "show MainMenuScreenUI",
                                        "hide LoadingScreenUI (music playing)"}));

    // Stops the test on a wrong count, as the lines below dereference scenes 0 and 1.
    ASSERT_EQ(world.SceneCount(), 2);
    EXPECT_EQ(world.GetScene(0)->Path(), "Scenes/Boot");
    EXPECT_EQ(world.GetScene(1)->Path(), "Scenes/MainMenu");
    EXPECT_EQ(world.ActiveScene(), world.GetScene(1));
    EXPECT_EQ(world.FindFirst<Morvent::Startup::EnterPoint>(), nullptr) << "the entry object is gone";

    Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetScreen<LoadingScreenUI>(), nullptr);
    MainMenuScreenUI* menu = ui->GetScreen<MainMenuScreenUI>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShown());
    ASSERT_NE(menu->ShownParameters(), nullptr);
    EXPECT_FALSE(menu->FromGame());
    EXPECT_TRUE(menu->IsInputEnabled());

    Engine::NullAudioBackend* backend = Engine::Audio::Null();
    ASSERT_NE(backend, nullptr) << "headless runs on the null audio backend";
    EXPECT_EQ(backend->Records(Engine::AudioRecordKind::Play, "Menu").size(), 1u) << backend->Describe();
    Morvent::Audio::AudioManager* audio = Morvent::Audio::AudioManager::Instance();
    ASSERT_NE(audio->CurrentMusic(), nullptr);
    EXPECT_TRUE(audio->CurrentMusic()->Loop());
    // The music object hangs directly under the object that carries the listener.
    EXPECT_EQ(audio->CurrentMusic()->Owner()->Parent(), audio->Listener()->Owner());

    // Tapping PLAY (bottom right; screen pixels from the bottom-left corner) clicks with the click sound and
    // creates the match roster.
    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, {1540, 195});
    // The press gets a frame of its own before the release is queued, so the two phases arrive in
    // different frames.
    world.RunFrames(1);
    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, {1540, 195});
    world.RunFrames(2);
    EXPECT_EQ(backend->Records(Engine::AudioRecordKind::Play, "Click").size(), 1u) << backend->Describe();
    EXPECT_EQ(Morvent::Matchmaking::Matchmaker::GetMatchMembers().size(), 10u);

    // Switching music off and on again through the manager restarts the menu music on a new object.
    audio->SetMusicEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(audio->CurrentMusic(), nullptr);
    audio->SetMusicEnabled(true);
    world.RunFrames(2);
    // The records add up over the run: one play from the boot and one from switching music back
    // on.
    EXPECT_EQ(backend->Records(Engine::AudioRecordKind::Play, "Menu").size(), 2u);

    // Checked before Shutdown, so this count covers the run itself and not what closing down may
    // log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << ErrorLines();
    Morvent::Startup::Shutdown(world);
}

TEST_F(BootScenario, AnUnreadableBootSceneGivesAnErrorNamingTheFileAndNoCrash) {
    const std::filesystem::path assets = Morvent::Tests::ScenarioDataFolder() / "broken-assets";
    std::filesystem::create_directories(assets / "Scenes");
    // The text goes into Boot.json; fault is a piece that the error must contain besides the
    // file's path.
    struct Case {
        const char* text;
        const char* fault;
    };
    // The first text breaks off inside an array, so the error can only name the file. The second
    // is well-formed JSON with a number as mainScene, so the error must name that field.
    for (const Case& c : {Case{"{\"type\": \"Scene\", \"roots\": [", "Boot.json"},
                          Case{"{\"type\": \"Scene\", \"roots\": [{\"name\": \"E\", \"components\": "
                               "[{\"type\": \"GameController\", \"mainScene\": 4}]}]}",
                               "mainScene"}}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Opening it truncates the file, so the second case fully replaces the first.
        std::ofstream(assets / "Scenes" / "Boot.json") << c.text;
        Engine::Resources::SetRoot(assets.string());
        Engine::Startup::ResetForTests();
        // A new world for each case keeps the scene count below about this load alone.
        Engine::World world;
        std::string error;
        EXPECT_FALSE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error));
        EXPECT_NE(error.find((assets / "Scenes" / "Boot.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // A refused file must not leave a half-built scene in the world.
        EXPECT_EQ(world.SceneCount(), 0);
    }
    // Only the file goes; its folder stays, so the last load fails on the missing file itself.
    std::filesystem::remove(assets / "Scenes" / "Boot.json");
    Engine::Resources::SetRoot(assets.string());
    Engine::World world;
    std::string error;
    EXPECT_FALSE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << "a missing file";
    EXPECT_NE(error.find("Boot.json"), std::string::npos) << error;
}

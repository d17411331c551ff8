// The game controller's scene flow: the main menu after start-up and after a match, the map launch, and
// the single handling of GameInitialized.

#include "GameAssets/Scripts/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapConfig.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

using Morvent::GameController;
using Morvent::UI::Screens::LoadingScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;

// Drives a GameController, built from a template registered in SetUp, through the scene loads it
// starts: LoadMainMenu and LaunchMap return early, and the tests step the world with Frames until
// the outcome can be read. Outcomes come from the fixture's shared state: the scene at index 1,
// the screens held by ui, the music in audio and the trace of shown screens. A ScreenHide listener
// adds a probe that later checks could not recover, the music at the moment a loading screen
// starts to hide. The base set-up has to run first, because the listener and the tests read what
// it provides.
class GameControllerTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        PutTemplate(
            "Tests/GameController",
            R"({"name": "GameController", "components": [{"type": "GameController", "mainScene": "Tests/Scenes/Menu"}]})");
        std::string error;
        controller = Engine::Instantiate<GameController>(
            Engine::Resources::Load<Engine::ObjectTemplate>("Tests/GameController").get());
        ASSERT_NE(controller, nullptr);
        // Whether the music had started when the loading screen began to hide.
        hideToken = Morvent::EventBus::ScreenHide.AddListener([this](Morvent::UI::ScreenUI* screen) {
            // ScreenHide reports other screens too, the main menu among them, so the cast keeps
            // their hiding from overwriting the sample.
            if (dynamic_cast<LoadingScreenUI*>(screen))
                musicAtHide = audio->CurrentMusic() ? audio->CurrentMusic()->Owner()->Name() : "";
        });
    }
    void TearDown() override {
        // The listener captures this fixture while EventBus is static, so left in place it would
        // be called on a destroyed object in the next test.
        Morvent::EventBus::ScreenHide.RemoveListener(hideToken);
        SceneFlowTest::TearDown();
    }

    GameController* controller = nullptr;
    // Three outcomes stay apart: "none" means no loading screen has hidden yet, an empty string
    // means one hid in silence, and otherwise it is the name of the music's owner.
    std::string musicAtHide = "none";
    Engine::Event<Morvent::UI::ScreenUI*>::Token hideToken = 0;
};

TEST_F(GameControllerTest, TheControllerIsPublishedAndReachedThroughGlobal) {
    EXPECT_EQ(Morvent::Global::GameController(), controller);
    EXPECT_EQ(Morvent::Global::UIController(), ui);
    EXPECT_EQ(Morvent::Global::AudioManager(), audio);
    EXPECT_EQ(controller->CurrentMap(), nullptr) << "no map before the first launch";
}

TEST_F(GameControllerTest, LoadMainMenuShowsTheMenuWithFromGameAndStartsTheMenuMusicUnderTheLoadingScreen) {
    for (bool fromGame : {true, false}) {
        trace.clear();
        controller->LoadMainMenu(fromGame);
        Frames(8);
        EXPECT_EQ(SceneRoot(1), "MenuBackdrop");
        MainMenuScreenUI* menu = ui->GetScreen<MainMenuScreenUI>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->FromGame(), fromGame);
        EXPECT_EQ(musicAtHide, "MenuTheme")
            << "the music starts while the loading screen still covers the display";
        EXPECT_TRUE(LoadingScreens().empty());
        // The menu is put away and given frames to go, so the second pass does not start with the
        // first pass's screen still up.
        ui->HideScreen<MainMenuScreenUI>();
        Frames(4);
    }
    // One play for each of the two passes; clearing the trace between them does not reset this
    // count.
    EXPECT_EQ(Plays("MenuTheme"), 2);
}

TEST_F(GameControllerTest, GameInitializedIsHandledOnce) {
    // Both events fire before a frame runs, so the second arrives right behind the first. A
    // controller that handled each of them would leave two menu entries in the trace instead of
    // one.
    Morvent::EventBus::GameInitialized.Invoke();
    Morvent::EventBus::GameInitialized.Invoke();
    Frames(8);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("ScreenShow MainMenuScreenUI")), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("ScreenShow LoadingScreenUI")), 1);
    EXPECT_FALSE(ui->GetScreen<MainMenuScreenUI>()->FromGame());
}

TEST_F(GameControllerTest, LaunchMapHidesTheMenuAndLoadsTheMapBehindATitledLoadingScreen) {
    controller->LoadMainMenu(false);
    Frames(8);
    // The controller hands back the address of this very object, not of a copy, so the map has to
    // outlive the frames in which the launch runs.
    Morvent::Maps::MapConfig map;
    map.title = "DEPOT";
    map.scene = SceneFlowFixture::kMapScene;
    controller->LaunchMap(map);
    EXPECT_EQ(controller->CurrentMap(), &map);
    // These checks run before any frame has passed: the menu still exists but is on its way out,
    // and the loading screen is already up with the map's title. Eight frames later the menu is
    // gone and the map's scene has taken index 1.
    EXPECT_TRUE(ui->GetScreen<MainMenuScreenUI>()->IsHiding());
    LoadingScreenUI* loading = ui->GetScreen<LoadingScreenUI>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->TitleText()->GetText(), "DEPOT");
    EXPECT_TRUE(loading->TitleBackground()->IsActive());
    EXPECT_EQ(SceneRoot(1), "MenuBackdrop") << "the launch returns long before the map is loaded";
    Frames(8);
    EXPECT_EQ(SceneRoot(1), "MapRoot");
    EXPECT_EQ(musicAtHide, "BattleTheme");
    EXPECT_EQ(ui->GetScreen<MainMenuScreenUI>(), nullptr);
    EXPECT_EQ(controller->CurrentMap(), &map) << "kept after the launch";
}

TEST_F(GameControllerTest, ALaunchWithNoMenuScreenHidesNothingAndStillLoadsTheMap) {
    Morvent::Maps::MapConfig map;
    map.title = "COURTYARD";
    map.scene = SceneFlowFixture::kMapScene;
    controller->LaunchMap(map);
    Frames(8);
    EXPECT_EQ(SceneRoot(1), "MapRoot");
}

TEST_F(GameControllerTest, AMapThatDoesNotLoadEndsTheMatchAndReturnsToTheMainMenu) {
    int leaved = 0;
    const auto token = Morvent::EventBus::MatchLeaved.AddListener([&leaved] { ++leaved; });
    controller->LoadMainMenu(false);
    Frames(8);
    Morvent::Maps::MapConfig map;
    map.title = "NOWHERE";
    map.scene = "Tests/Scenes/Nowhere";
    controller->LaunchMap(map);
    Frames(16);
    // Removed before the checks, because the lambda refers to a local counter and a failing ASSERT
    // below would leave the function early.
    Morvent::EventBus::MatchLeaved.RemoveListener(token);

    EXPECT_EQ(leaved, 1);
    EXPECT_EQ(SceneRoot(1), "MenuBackdrop");
    MainMenuScreenUI* menu = ui->GetScreen<MainMenuScreenUI>();
    ASSERT_NE(menu, nullptr) << "never an empty display";
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(LoadingScreens().empty());
    // One show belongs to the first LoadMainMenu and one to LaunchMap; a separate screen for the
    // return would make it three.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("ScreenShow LoadingScreenUI")), 2)
        << "the map's loading screen is reused for the way back";
    EXPECT_GE(log->Count(Engine::LogLevel::Error, "back to the main menu"), 1);
    // A map that fails to load is recoverable, so neither the boot failure message nor a quit
    // request may appear. A main menu that fails to load produces both.
    EXPECT_TRUE(Morvent::Startup::FailureMessage().empty());
    EXPECT_FALSE(world->IsQuitRequested());
}

TEST_F(GameControllerTest, AMainMenuThatDoesNotLoadStopsTheGameWithTheMessage) {
    PutTemplate(
        "Tests/BrokenGameController",
        R"({"name": "GameController", "components": [{"type": "GameController", "mainScene": "Tests/Scenes/Gone"}]})");
    Engine::Destroy(controller->Owner());
    // The frame lets the destruction take effect before the second controller is created; the
    // controller field must not be used from here on.
    Frames(1);
    GameController* broken = Engine::Instantiate<GameController>(
        Engine::Resources::Load<Engine::ObjectTemplate>("Tests/BrokenGameController").get());
    Morvent::Startup::ClearBootState();
    broken->LoadMainMenu(false);
    Frames(8);
    EXPECT_TRUE(world->IsQuitRequested());
    EXPECT_NE(Morvent::Startup::FailureMessage().find("The main menu cannot be shown"), std::string::npos);
    EXPECT_NE(Morvent::Startup::FailureMessage().find("Tests/Scenes/Gone"), std::string::npos);
    // The failure message outlives the test, and the check that a failed map leaves it empty would
    // otherwise find this one.
    Morvent::Startup::ClearBootState();
}

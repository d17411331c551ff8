// The scene switch behind the loading screen: the order of its steps and callbacks, the reuse of a
// loading screen that is present and not hiding, a switch requested while one hides, empty options, and a
// scene that does not load.

#include "GameAssets/Scripts/SceneManagement/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

using Morvent::SceneManagement::SceneLoader;
using Morvent::SceneManagement::SceneLoadingOptions;
using Morvent::UI::Screens::LoadingScreenUI;

// Fixture for the scene switch. Its traced callbacks write into the same trace as the screen
// events, so one list shows the order of both. LoadScene only starts a switch; the tests then run
// frames to let the loading screen show, the scene load and the screen hide.
class SceneLoaderTest : public SceneFlowTest {
protected:
    // Options whose callbacks write to the trace what the world looks like when they run.
    SceneLoadingOptions Traced(const std::string& tag) {
        SceneLoadingOptions options;
        // The tag is captured by value because the callbacks run frames later, when the argument
        // of Traced is gone. A scene count of 1 means that only the boot scene is present.
        options.LoadingScreenShown = [this, tag] {
            trace.push_back(tag + " shown, scenes " + std::to_string(world->SceneCount()));
        };
        options.SceneLoaded = [this, tag] {
            // Index 1 is the place of the content scene, after the boot scene at 0. "covered"
            // means that a loading screen is present and not yet hiding, so the player does not
            // see the scene appear.
            const bool active = world->ActiveScene() == world->GetScene(1);
            LoadingScreenUI* screen = ui->GetScreen<LoadingScreenUI>();
            trace.push_back(tag + " loaded " + SceneRoot(1) + (active ? " active" : " inactive") +
                            (screen && !screen->IsHiding() ? " covered" : " uncovered"));
        };
        options.LoadingScreenHidden = [this, tag] { trace.push_back(tag + " hidden"); };
        return options;
    }
};

TEST_F(SceneLoaderTest, TheFirstSwitchLoadsTheSceneAsIndexOneActiveBehindOneLoadingScreen) {
    SceneLoader::LoadScene(SceneFlowFixture::kMenuScene, Traced("menu"));
    // The loading screen exists as soon as LoadScene returns, before any frame has run.
    ASSERT_EQ(LoadingScreens().size(), 1u);
    Frames(8);
    EXPECT_EQ(world->SceneCount(), 2);
    EXPECT_EQ(SceneRoot(1), "MenuBackdrop");
    EXPECT_EQ(world->ActiveScene(), world->GetScene(1));
    // The order is exact: each callback of the options runs before the matching ScreenShown or
    // ScreenHidden event, and the scene is loaded and active before ScreenHide. Code that relies
    // on this order breaks if the steps are moved.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "ScreenShow LoadingScreenUI", "menu shown, scenes 1", "ScreenShown LoadingScreenUI",
                         "menu loaded MenuBackdrop active covered", "ScreenHide LoadingScreenUI",
                         "menu hidden", "ScreenHidden LoadingScreenUI"}));
    EXPECT_TRUE(LoadingScreens().empty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(SceneLoaderTest, ALaterSwitchUnloadsTheOldContentSceneBeforeLoadingTheNewOne) {
    SceneLoader::LoadScene(SceneFlowFixture::kMenuScene);
    Frames(8);
    // The reference turns empty once the object is destroyed, so it can tell whether the old scene
    // is gone without touching a dead object.
    Engine::Ref<Engine::SceneObject> oldRoot(world->GetScene(1)->Root(0));
    std::vector<std::string> seen;
    SceneLoadingOptions options;
    // The check runs inside the callback because the end state could not show the order: the old
    // scene must already be gone when the new one reports that it is loaded. The captured locals
    // live until the frames below are done.
    options.SceneLoaded = [&] {
        seen.push_back(std::string(oldRoot.IsEmpty() ? "old gone, " : "old present, ") + SceneRoot(1));
    };
    SceneLoader::LoadScene(SceneFlowFixture::kMapScene, options);
    Frames(8);
    EXPECT_EQ(seen, std::vector<std::string>{"old gone, MapRoot"});
    EXPECT_EQ(world->SceneCount(), 2);
    EXPECT_EQ(world->ActiveScene(), world->GetScene(1));
    EXPECT_EQ(world->GetScene(0)->Path(), "Scenes/Boot") << "the boot scene stays";
}

TEST_F(SceneLoaderTest, ASwitchReleasesTheCachedAssetsNothingHoldsAndKeepsTheHeldOnes) {
    // The asset is handed over as a temporary, so the cache holds the only reference to it.
    Engine::Resources::Put("Tests/Loose", std::make_shared<Engine::Asset>());
    // Takes the asset out of the cache in its destructor, so a failed ASSERT, which returns early,
    // does not leave it for later tests.
    struct Forget {
        ~Forget() { Engine::Resources::Put("Tests/Loose", nullptr); }
    } forget;
    ASSERT_TRUE(Engine::Resources::IsCached("Tests/Loose"));
    SceneLoader::LoadScene(SceneFlowFixture::kMenuScene);
    Frames(8);
    EXPECT_EQ(SceneRoot(1), "MenuBackdrop");
    EXPECT_FALSE(Engine::Resources::IsCached("Tests/Loose")) << "only the cache held it";
    EXPECT_TRUE(Engine::Resources::IsCached(SceneFlowFixture::kMapScene)) << "the test holds it";
}

// A loading screen that is up and not hiding is used as it is. The shown callback then runs inside
// LoadScene, without waiting for a frame, and the new parameters are ignored: the title stays
// DEPOT and does not become COURTYARD.
TEST_F(SceneLoaderTest, ASwitchWhileTheLoadingScreenIsUpReusesItAtOnceAndKeepsItsTitle) {
    auto titled = std::make_shared<LoadingScreenUI::Parameters>("DEPOT", nullptr);
    ui->ShowScreen<LoadingScreenUI>(titled);  // still in its show animation
    SceneLoadingOptions options = Traced("map");
    options.Parameters = std::make_shared<LoadingScreenUI::Parameters>("COURTYARD", nullptr);
    SceneLoader::LoadScene(SceneFlowFixture::kMapScene, options);
    EXPECT_EQ(trace.back(), "map shown, scenes 1") << "the shown-callback ran at once";
    ASSERT_EQ(LoadingScreens().size(), 1u);
    EXPECT_EQ(LoadingScreens()[0]->TitleText()->GetText(), "DEPOT");
    Frames(8);
    EXPECT_EQ(SceneRoot(1), "MapRoot");
    EXPECT_TRUE(LoadingScreens().empty());
}

// A screen that is already hiding cannot cover the new switch, so a second one is created beside
// it. Each switch must end its own screen: hiding the old one twice would leave the new one up for
// good.
TEST_F(SceneLoaderTest, ASwitchRequestedWhileALoadingScreenHidesEndsWithNoLoadingScreenLeft) {
    SceneLoader::LoadScene(SceneFlowFixture::kMenuScene, Traced("menu"));
    Frames(3);  // shown, scene loaded, the loading screen starts hiding
    ASSERT_EQ(LoadingScreens().size(), 1u);
    ASSERT_TRUE(LoadingScreens()[0]->IsHiding());
    SceneLoader::LoadScene(SceneFlowFixture::kMapScene, Traced("map"));
    EXPECT_EQ(LoadingScreens().size(), 2u) << "a second loading screen is created";
    Frames(10);
    EXPECT_EQ(SceneRoot(1), "MapRoot");
    EXPECT_TRUE(LoadingScreens().empty()) << "the new loading screen hid too, not the old one twice";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "map hidden"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "menu hidden"), 1);
}

// The template's title has the text TEMPLATE, so without parameters the title and its band must be
// switched off, or that text would show.
TEST_F(SceneLoaderTest, EmptyOptionsShowTheDefaultLookAndRunNoCallback) {
    SceneLoader::LoadScene(SceneFlowFixture::kMenuScene);
    ASSERT_EQ(LoadingScreens().size(), 1u);
    LoadingScreenUI* screen = LoadingScreens()[0];
    EXPECT_EQ(screen->ShownParameters(), nullptr);
    EXPECT_FALSE(screen->TitleText()->Owner()->IsActive()) << "no title";
    EXPECT_FALSE(screen->TitleBackground()->IsActive());
    Frames(8);
    EXPECT_EQ(SceneRoot(1), "MenuBackdrop");
}

TEST_F(SceneLoaderTest, TheHiddenCallbackRunsAtOnceWhenNoLoadingScreenIsLeftAtTheEnd) {
    SceneLoadingOptions options = Traced("menu");
    // This replaces the traced SceneLoaded, so no "menu loaded" entry is written. With the screen
    // gone there is nothing to hide, yet the hidden callback must still run, since callers may
    // wait for it.
    options.SceneLoaded = [this] {
        // Something removed the loading screen while the scene loaded.
        Engine::Destroy(ui->GetScreen<LoadingScreenUI>()->Owner());
        trace.push_back("loading screen removed");
    };
    SceneLoader::LoadScene(SceneFlowFixture::kMenuScene, options);
    Frames(8);
    EXPECT_EQ(trace.back(), "menu hidden");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("ScreenHide LoadingScreenUI")), 0);
}

// These options have no LoadFailed, and then the loading screen hides as usual. With LoadFailed
// set, as in the table below, it stays up for the callback's owner to deal with.
TEST_F(SceneLoaderTest, ASceneThatDoesNotLoadIsLoggedSkipsSceneLoadedAndStillHidesTheLoadingScreen) {
    SceneLoader::LoadScene("Tests/Scenes/Nowhere", Traced("nowhere"));
    Frames(8);
    EXPECT_EQ(world->SceneCount(), 1);
    EXPECT_GE(log->Count(Engine::LogLevel::Error, "Tests/Scenes/Nowhere"), 1);
    // rfind with position 0 tests whether the entry starts with the text, whatever scene name or
    // state follows.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& t) { return t.rfind("nowhere loaded", 0) == 0; }),
              0);
    EXPECT_EQ(trace.back(), "ScreenHidden LoadingScreenUI");
    EXPECT_TRUE(LoadingScreens().empty());
}

enum class Breakage { None, NoRoutineHost, NoLoadingScreen };

// One way for a switch to fail, with the part of the message that must name the cause and the
// state the loading screen is left in.
struct FailedSwitch {
    const char* name;
    Breakage breakage;
    const char* scene;
    const char* fault;     // in the LoadFailed message
    bool loadingScreenUp;  // whether a loading screen is left up, not hiding, for the next switch
};

void PrintTo(const FailedSwitch& row, std::ostream* out) {
    *out << row.name;
}

class SceneLoaderFailures : public SceneLoaderTest, public ::testing::WithParamInterface<FailedSwitch> {};

// LoadFailed runs exactly once and takes the place of both SceneLoaded and LoadingScreenHidden, so
// a caller gets either the normal callbacks or the failure. No content scene is added in any of
// the cases.
TEST_P(SceneLoaderFailures, ASwitchThatCannotBeMadeRunsLoadFailedInsteadOfSceneLoaded) {
    const FailedSwitch& c = GetParam();
    if (c.breakage == Breakage::NoRoutineHost) Engine::Destroy(holder->Owner());
    // An asset of another type where the loading screen's template belongs: no loading screen at all.
    if (c.breakage == Breakage::NoLoadingScreen) {
        PutAsset("Screens/LoadingScreenUI",
                 Engine::Resources::Load<Engine::Asset>(ScreenFixture::kAnimatorPath));
    }
    // A frame passes between the breakage and the switch, so the switch is requested in a later
    // frame than the removal of the holder.
    Frames(1);
    std::vector<std::string> failures;
    SceneLoadingOptions options = Traced("map");
    options.LoadFailed = [&failures](const std::string& message) { failures.push_back(message); };
    SceneLoader::LoadScene(c.scene, options);
    Frames(8);
    // An ASSERT and not an EXPECT, because the next check reads the first element.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.fault), std::string::npos) << failures[0];
    EXPECT_EQ(std::count_if(
                  trace.begin(), trace.end(),
                  [](const std::string& t) { return t.rfind("map loaded", 0) == 0 || t == "map hidden"; }),
              0);
    EXPECT_EQ(world->SceneCount(), 1);
    LoadingScreenUI* loading = ui->GetScreen<LoadingScreenUI>();
    // The null test comes first because the case without a loading screen has none to ask; it then
    // counts as not up, as its row expects.
    EXPECT_EQ(loading != nullptr && !loading->IsHiding(), c.loadingScreenUp);
}

// These names have only letters, so they serve directly as test names. In the first two rows the
// loading screen stays up, ready to be reused by the next switch; in the last there was never one
// to show.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderFailures,
    ::testing::Values(FailedSwitch{"SceneDoesNotLoad", Breakage::None, "Tests/Scenes/Nowhere",
                                   "'Tests/Scenes/Nowhere' did not load", true},
                      FailedSwitch{"NoRoutineHost", Breakage::NoRoutineHost, SceneFlowFixture::kMapScene,
                                   "no RoutinesHolder", true},
                      FailedSwitch{"NoLoadingScreen", Breakage::NoLoadingScreen, SceneFlowFixture::kMapScene,
                                   "the loading screen 'Screens/LoadingScreenUI' cannot be shown", false}),
    [](const ::testing::TestParamInfo<FailedSwitch>& row) { return std::string(row.param.name); });

// The match start end to end in a running world: CreateMatch then StartMatch loads the first map's scene
// behind a loading screen with the map's title, MatchStarted comes before the scene has loaded, the game
// controller remembers the map, and the card offers of that match leave out the map's excluded cards.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"

using Morvent::EventBus;
using Morvent::GameController;
using Morvent::Matchmaking::Matchmaker;
using Morvent::UI::Screens::LoadingScreenUI;

// Builds on the screen fixture because a launch needs a world and a UI, so the record store and
// the services that MatchTest would bring are set up here by hand.
class MatchLaunchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        static std::atomic<int> counter{0};
        // The process id keeps parallel test runs apart, and the counter keeps the tests of one
        // process apart.
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-launch-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::Preferences>(folder);
        // The record is pointed at the new, empty store before the services start, so they begin
        // from a record without plays.
        Morvent::Saves::SavesManager::UseStore(*store);
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Cards::CardsManager::Instance().Initialize();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::Instance().Initialize();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::Instance().Initialize();

        // The loading screen: a title label under a title band (no preview image: the test looks at the
        // title).
        const std::string loading =
            R"({"id": 1, "name": "LoadingScreenUI", "transform": {"type": "RectTransform"},
            "components": [{"type": "LoadingScreenUI", "preview": 0, "titleText": 3, "titleBackground": 2},
                           {"type": "CanvasGroup"},
                           {"type": "Animator", "controller": ")" +
            std::string(ScreenFixture::kAnimatorPath) + R"("}],
            "children": [{"id": 2, "name": "TitleBand", "transform": {"type": "RectTransform"}, "children": [
                {"id": 3, "name": "Title", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Text"}]}]}]})";
        std::string error;
        // The numbers in the LoadingScreenUI component are ids of objects in the same node:
        // titleText 3 is the Title child and titleBackground 2 the band around it.
        auto screen =
            Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(loading), "loading screen", error);
        // A fatal failure here makes the framework skip the test body, but TearDown still runs.
        ASSERT_TRUE(screen) << error;
        PutAsset("Screens/LoadingScreenUI", screen);
        Engine::SceneObject* services = Engine::SceneObject::Create("Services");
        services->AddComponent<Morvent::RoutinesHolder>();
        controller = services->AddComponent<GameController>();
    }
    void TearDown() override {
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        // The world is taken down while the record still exists. After that the order is fixed:
        // the record lets go of the store it was given by reference, the store is destroyed, and
        // only then is its folder deleted.
        ScreenTest::TearDown();
        Morvent::Saves::SavesManager::Unload();
        store.reset();
        std::filesystem::remove_all(folder);
    }

    Morvent::Saves::SavesManager& Record() { return Morvent::Saves::SavesManager::Instance(); }

    // Borrowed: the component belongs to the Services object in the world.
    GameController* controller = nullptr;
    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
};

TEST_F(MatchLaunchTest, StartingTheFirstMatchLoadsTheFirstMapBehindItsLoadingScreen) {
    const auto& maps = Morvent::Global::MapsParameters()->Maps();
    // Starts as true so that a MatchStarted that never fires fails the check below too, instead of
    // passing unnoticed.
    bool sceneLoadedAtStart = true;
    auto started = EventBus::MatchStarted.AddListener(
        [&] { sceneLoadedAtStart = Engine::SceneManager::FindScene(maps[0].Scene()) != nullptr; });

    Matchmaker::CreateMatch();
    Matchmaker::StartMatch();
    // The listener captures locals of this test by reference, so it is removed as soon as the
    // event has been seen.
    EventBus::MatchStarted.RemoveListener(started);

    EXPECT_FALSE(sceneLoadedAtStart);
    // Compares addresses: the controller has to point at the entry in the parameters, not at a
    // copy of it.
    EXPECT_EQ(controller->CurrentMap(), &maps[0]);
    EXPECT_EQ(Record().Plays(), 1);
    // A new record has no plays, so the rotation takes index 0 and the count goes from 0 to 1.
    EXPECT_EQ(Record().LastMapIndex(), 0);
    auto* loading = ui->GetScreen<LoadingScreenUI>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->TitleText(), nullptr);
    EXPECT_EQ(loading->TitleText()->GetText(), maps[0].Title());

    // Loading is spread over frames. The loop stops at the first frame in which the scene is
    // found, and the limit of 40 turns a load that never finishes into a failed check instead of a
    // hang.
    for (int frame = 0; frame < 40 && Engine::SceneManager::FindScene(maps[0].Scene()) == nullptr; ++frame) {
        Frames(1);
    }
    Engine::Scene* map = Engine::SceneManager::FindScene(maps[0].Scene());
    ASSERT_NE(map, nullptr) << "the map scene loads";
    // Index 1, because the map is added beside the scene the world already holds at index 0.
    EXPECT_EQ(world->GetScene(1), map);
    // The switch of the active scene and the hiding of the loading screen are checked only once
    // the animations have run out.
    FinishAnimations();
    EXPECT_EQ(world->ActiveScene(), map);
    EXPECT_EQ(ui->GetScreen<LoadingScreenUI>(), nullptr) << "the loading screen hides once the map is in";
}

TEST_F(MatchLaunchTest, OffersOfAMatchLeaveOutTheCardsItsMapExcludes) {
    // The second map of the rotation excludes No Doors (card 17).
    const auto& maps = Morvent::Global::MapsParameters()->Maps();
    ASSERT_GE(maps.size(), 2u);
    ASSERT_EQ(maps[1].ExcludedCardIds().size(), 1u);
    const int excluded = maps[1].ExcludedCardIds()[0].ID();
    Morvent::Cards::CardsManager& cards = Morvent::Cards::CardsManager::Instance();

    // Tells whether a card turns up in any of 100 offers, stopping at the first hit. One offer
    // without the card proves little, but a card with a one in ten chance per offer would be
    // missed 100 times in a row with a probability of only about 0.003 %.
    auto offersHold = [&](int id) {
        for (int draw = 0; draw < 100; ++draw) {
            for (const auto* card : cards.GetRandomCards()) {
                if (card->ID() == id) return true;
            }
        }
        return false;
    };
    // A fixed seed makes the draws, and so the outcome, the same in every run.
    Engine::Random::Seed(3);
    EXPECT_TRUE(offersHold(excluded)) << "before any launch nothing is excluded by a map";
    // No roster is created here: the exclusions follow from the launched map alone.
    Matchmaker::StartMatch();  // map 0
    EXPECT_TRUE(offersHold(excluded));
    Matchmaker::StartMatch();  // map 1
    EXPECT_EQ(controller->CurrentMap(), &maps[1]);
    // The count of plays was 1 at the second launch, which is below the number of maps, so index 1
    // was taken and its exclusion now applies.
    EXPECT_FALSE(offersHold(excluded));
}

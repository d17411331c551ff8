// Each map of the rotation played from the main menu on the real assets, headless: with the saved play
// count at the map's place in the rotation, PLAY loads that map behind a loading screen that shows the
// map's title over its picture; the map becomes the active content scene with the ten bodies of the
// roster standing at their side's spawn points, the player's body in slot 0; and the map's navigation
// sampler holds the map's real baked mesh and draws wandering points on it.

#include <gtest/gtest.h>

#include <string>

#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "NavMeshManager.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "_Project/Scripts/Actors/SpawnManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::UI::Screens::LoadingScreenUI;

// A new progress record each time: no match played yet.
class MapsScenario : public Morvent::Tests::GameScenarioWithParam<int> {
protected:
    MapsScenario() : GameScenarioWithParam(21) {}
};

TEST_P(MapsScenario, PlayLoadsTheMapBehindItsTitleAndPictureWithTenBodiesAtTheirSpawns) {
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    std::string error;
    ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
    world.RunFrames(600);
    const Morvent::Maps::MapsParameters* maps = Morvent::Global::MapsParameters();
    ASSERT_NE(maps, nullptr);
    ASSERT_LT(static_cast<std::size_t>(GetParam()), maps->Maps().size());
    const Morvent::Maps::MapConfig& map = maps->Maps()[static_cast<std::size_t>(GetParam())];
    // The rotation plays the maps in order while the play count is below their number.
    for (int i = 0; i < GetParam(); ++i) Morvent::Global::SavesManager().AddPlays();

    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, {1540, 195});
    world.RunFrames(1);
    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, {1540, 195});

    std::string shownTitle;
    bool titleVisible = false;
    std::shared_ptr<Engine::Sprite> shownPicture;
    int frames = 0;
    for (; frames < 2400; ++frames) {
        world.RunFrames(1);
        Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
        LoadingScreenUI* loading = ui != nullptr ? ui->GetScreen<LoadingScreenUI>() : nullptr;
        if (loading != nullptr && loading->ShownParameters() &&
            loading->ShownParameters()->OverrideSettings) {
            shownTitle = loading->TitleText()->GetText();
            titleVisible = loading->TitleText()->Owner()->IsActiveInTree();
            shownPicture = loading->Preview()->GetSprite();
        }
        if (world.SceneCount() == 2 && world.ActiveScene() == world.GetScene(1) &&
            world.GetScene(1)->Path() == map.Scene() && loading == nullptr)
            break;
    }
    ASSERT_LT(frames, 2400) << "the map was loaded and the loading screen gone; scene 1 is "
                            << (world.SceneCount() > 1 ? world.GetScene(1)->Path() : std::string("none"));
    EXPECT_EQ(shownTitle, map.Title());
    EXPECT_TRUE(titleVisible);
    ASSERT_NE(map.Preview().Get(), nullptr) << "the map's picture is part of the build";
    EXPECT_EQ(shownPicture, map.Preview().Get());
    world.RunFrames(10);

    // Ten bodies, each at a spawn point of its slot's side; the player's in slot 0.
    const auto slots = world.FindAll<Quenra::Vexhold::ActorManager>();
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(Morvent::Objects<Quenra::Vexhold::Actor>::GetList().size(), 10u);
    Quenra::Vexhold::SpawnManager* spawns = Quenra::Vexhold::SpawnManager::Instance();
    ASSERT_NE(spawns, nullptr);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Quenra::Vexhold::Actor* body = slots[i]->GetActor();
        ASSERT_NE(body, nullptr) << "slot " << i;
        EXPECT_EQ(body->IsLocallyMine(), i == 0) << "slot " << i;
        const Engine::Vector3 at = body->GetTransform()->Position();
        float nearest = 1e9f;
        for (const auto& point : spawns->Sides()[static_cast<std::size_t>(slots[i]->TeamID())].points)
            nearest = std::min(nearest, std::hypot(point->Position().x - at.x, point->Position().z - at.z));
        EXPECT_LT(nearest, 0.5f) << "slot " << i << " stands at its side's spawn point";
    }

    // The sampler of the loaded map holds the map's baked mesh and draws points on it.
    Kettrel::AI::NavMeshManager* sampler = Kettrel::AI::NavMeshManager::Instance();
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->Owner()->GetScene(), world.GetScene(1));
    EXPECT_GT(sampler->CachedTriangles().size(), 20u);
    auto& navigation = world.GetSystem<Engine::NavigationSystem>();
    for (int i = 0; i < 20; ++i) {
        Engine::Vector3 point, onMesh;
        ASSERT_TRUE(sampler->GetRandomPoint(point));
        ASSERT_TRUE(navigation.SamplePosition(point, 0.2f, onMesh)) << point.x << ", " << point.z;
        EXPECT_LT(std::abs(point.x) + std::abs(point.z), 40.0f) << "inside the map";
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << [&] {
        std::string all;
        for (const Engine::LogLine& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }();
    Morvent::Startup::Shutdown(world);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapsScenario, ::testing::Values(0, 1, 2));

// The round controller of a map scene.

#include "_Project/Scripts/Levels/LevelController.h"

#include <gtest/gtest.h>

#include "GameAssets/Scripts/Global.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

using Morvent::Levels::LevelController;

class LevelControllerSceneTest : public WorldTest {};

TEST_F(LevelControllerSceneTest, AMapSceneNamesItByTypeAndItIsPublishedWhileTheMapIsLoaded) {
    Engine::JsonParseResult parsed =
        Engine::JsonParse(R"([{"name": "Level", "components": [{"type": "LevelController"}]}])");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    auto scene = Engine::SceneAsset::FromNodes(parsed.value, "Tests/LevelMap", error);
    ASSERT_TRUE(scene) << error;
    Engine::Resources::Put("Tests/LevelMap", scene);

    Engine::SceneManager::LoadAdditiveAsync("Tests/LevelMap");
    Frames(1);
    LevelController* level = Morvent::Global::LevelController();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Owner()->GetScene()->Path(), "Tests/LevelMap");

    Engine::SceneManager::UnloadAsync(world->GetScene(1));
    Frames(1);
    EXPECT_EQ(Morvent::Global::LevelController(), nullptr) << "withdrawn with its map";
    Engine::Resources::ClearCache();
}

// The avatar tile: its picture from the rank service, its relayed clicks and its selected look.

#include "GameAssets/Scripts/Ranks/UI/AvatarContentUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/ui/Image.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::Ranks::AvatarContentUI;
using Morvent::Ranks::RanksManager;
using Morvent::Ranks::RanksParameters;

// Builds one avatar tile by hand in a small world and drives it through its public calls, reading
// the results from its button, its icon and its two child objects. Setup configures two avatar
// paths but puts a picture under the second only, so avatar 1 resolves and avatar 0 does not. Both
// singletons are released after the parameters are put, so that the next access reads the test's
// list and not one left from before. Teardown withdraws the resources first and then releases the
// singletons again, so that later tests do not meet this list.
class AvatarTile : public ProgressRecordTest {
protected:
    void SetUp() override {
        ProgressRecordTest::SetUp();
        Engine::Resources::Put("Sprites/AvatarTileTest/A1", avatar1);
        auto parameters = std::make_shared<RanksParameters>();
        ASSERT_TRUE(
            Engine::FromJsonText(R"({"avatars": ["Sprites/AvatarTileTest/A0", "Sprites/AvatarTileTest/A1"]})",
                                 *parameters)
                .ok);
        Engine::Resources::Put(RanksParameters::ResourcePath(), parameters);
        RanksParameters::ReleaseInstance();
        RanksManager::ReleaseInstance();
        RanksManager::Instance().Initialize();
        world.CreateScene("Scenes/Boot", "Boot");
        // Built inactive, wired, then activated, as a copy of the tile template is.
        Engine::SceneObject* root = Engine::SceneObject::Create("AvatarTile");
        root->SetActive(false);
        tile = root->AddComponent<AvatarContentUI>();
        tile->button = root->AddComponent<Morvent::UI::ButtonUI>();
        tile->icon = root->AddComponent<Engine::Image>();
        tile->selectedState = Engine::SceneObject::Create("Selected", root);
        tile->background = Engine::SceneObject::Create("Background", root);
        root->SetActive(true);
    }
    void TearDown() override {
        Engine::Resources::Put("Sprites/AvatarTileTest/A1", nullptr);
        Engine::Resources::Put(RanksParameters::ResourcePath(), nullptr);
        RanksParameters::ReleaseInstance();
        RanksManager::ReleaseInstance();
        ProgressRecordTest::TearDown();
    }

    Engine::World world;
    AvatarContentUI* tile = nullptr;
    std::shared_ptr<Engine::Sprite> avatar1 = std::make_shared<Engine::Sprite>();
};

TEST_F(AvatarTile, ShowsItsAvatarRelaysClicksAndSwitchesItsSelectedLook) {
    tile->SetAvatar(1);
    EXPECT_EQ(tile->AvatarIndex(), 1);
    EXPECT_EQ(tile->icon->GetSprite(), avatar1);

    int clicks = 0;
    // The tile's own event is what outside code listens to; one press of the inner button must
    // reach it exactly once.
    tile->Clicked.Add([&] { ++clicks; });
    tile->button->Clicked.Invoke();
    EXPECT_EQ(clicks, 1);

    // A selected tile cannot be pressed again, because its button stops being interactable. The
    // button, the marker and the background change together, and the second call shows that the
    // look is fully reversible.
    tile->SetSelectedState(true);
    EXPECT_FALSE(tile->button->Interactable());
    EXPECT_TRUE(tile->selectedState->IsActive());
    EXPECT_FALSE(tile->background->IsActive());
    tile->SetSelectedState(false);
    EXPECT_TRUE(tile->button->Interactable());
    EXPECT_FALSE(tile->selectedState->IsActive());
    EXPECT_TRUE(tile->background->IsActive());
}

TEST_F(AvatarTile, AnAvatarPictureAbsentFromTheBuildLeavesTheIconEmpty) {
    // Index 0 lies within the configured list, but nothing is stored under its path. The tile must
    // end with a null sprite, and the miss is logged once with the path in the message.
    tile->SetAvatar(0);
    EXPECT_EQ(tile->icon->GetSprite(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Sprites/AvatarTileTest/A0"), 1);
}

// The framework HUD in the real game, headless, from the main menu on the shipped assets: PLAY loads the
// first map; once the round is under way an opponent is held in front of the player, and the player's
// stationary fire button, held by a finger, brings it down. On the way the weapon HUD counts the rounds
// down, the crosshair shows, the hit marker flashes, and the kill shows on the kill feed's counter with a
// line naming the opponent and its skull.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/Crosshair.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "Vexhold/Scripts/UI/WeaponHUD.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"

class HudScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dataDir = std::filesystem::temp_directory_path() / ("morvent-hud-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dataDir); }

    void SetUp() override {
        Engine::Startup::ResetForTests();
        Morvent::Saves::SavesManager::Unload();
        Morvent::Startup::BootOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.seed = 5;
        Morvent::Startup::ApplyBootOptions(options);
        Engine::Preferences::Default().DeleteAll();
    }
    void TearDown() override { Morvent::Saves::SavesManager::Unload(); }

    static void Tap(Engine::World& world, Engine::Vector2 at) {
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, at);
        world.RunFrames(1);
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, at);
    }
    // The screen point of a touch control of the HUD.
    static Engine::Vector2 Control(const char* path) {
        const auto* hub = Kettrel::MobileInput::MobileInputController::Instance();
        const Engine::Vector3 p = hub->Owner()->FindChild(path)->GetTransform()->Position();
        return {p.x, p.y};
    }

    static inline std::filesystem::path dataDir;
    Engine::LogCapture log;
};

TEST_F(HudScenario, ThePlayerBringsAnOpponentDownWithTheHUDShowingRoundsHitsAndTheKill) {
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    std::string error;
    ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
    world.RunFrames(600);
    Tap(world, {1540, 195});  // PLAY

    // The map is loaded and the loading screen gone.
    int frames = 0;
    for (; frames < 3600; ++frames) {
        world.RunFrames(1);
        Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
        const bool loading =
            ui != nullptr && ui->GetScreen<Morvent::UI::Screens::LoadingScreenUI>() != nullptr;
        if (world.SceneCount() == 2 && !loading && Kettrel::MobileInput::MobileInputController::Instance())
            break;
    }
    ASSERT_LT(frames, 3600) << "the map is loaded";

    const auto slots = world.FindAll<Quenra::Vexhold::ActorManager>();
    ASSERT_EQ(slots.size(), 10u);
    Quenra::Vexhold::Actor* player = nullptr;
    Quenra::Vexhold::Actor* opponent = nullptr;
    for (Quenra::Vexhold::ActorManager* slot : slots) {
        Quenra::Vexhold::Actor* body = slot->GetActor();
        if (body != nullptr && body->IsLocallyMine()) player = body;
        if (body != nullptr && body->TeamID() == 1 && opponent == nullptr) opponent = body;
        // The bots' brains are switched off before the round starts, so the opponent stands and is the
        // player's alone.
        if (body != nullptr && body->AI() != nullptr) body->AI()->SetEnabled(false);
    }
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);

    // The card choice closes by itself and starts the round; the card reveal then gives the gun back.
    Quenra::Vexhold::Item* carried = player->GetInventory()->CurrentItem();
    ASSERT_NE(carried, nullptr);
    Quenra::Vexhold::Firearm* gun = carried->GetFirearm();
    ASSERT_NE(gun, nullptr);
    Quenra::Vexhold::WeaponHUD* weaponHud = nullptr;
    for (frames = 0; frames < 3600; ++frames) {
        world.RunFrames(1);
        Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
        const bool choosing =
            ui != nullptr && ui->GetScreen<Morvent::UI::Screens::ChooseCardsScreenUI>() != nullptr;
        weaponHud = gun->Owner()->GetComponentInChildren<Quenra::Vexhold::WeaponHUD>();
        if (!choosing && weaponHud != nullptr) break;
    }
    ASSERT_LT(frames, 3600) << "the round is played";
    world.RunFrames(30);
    ASSERT_NE(weaponHud, nullptr) << "the gun shows its weapon HUD";
    Engine::Text* magazine =
        weaponHud->Owner()->FindChild("AmmoPanel/Magazine")->GetComponent<Engine::Text>();
    const int startRounds = std::stoi(magazine->GetText());
    ASSERT_NE(weaponHud->GetCrosshairWidget(), nullptr);
    EXPECT_GT(weaponHud->GetCrosshairWidget()->LinesAlpha(), 0.9f) << "the crosshair shows at the hip";

    Quenra::Vexhold::UIManager* hud = Quenra::Vexhold::UIManager::Instance();
    ASSERT_NE(hud, nullptr);
    Quenra::Vexhold::Hitmarker* marker = hud->GetHitmarker();
    Quenra::Vexhold::KillFeed* feed = hud->GetKillFeed();
    Engine::Text* counter = feed->Owner()->FindChild("KillCounter")->GetComponent<Engine::Text>();
    Engine::SceneObject* lines = feed->Owner()->FindChild("Lines");
    Engine::SceneObject* skulls = feed->Owner()->FindChild("Skulls");

    // The opponent stands up to 6 units along the line of the gun's muzzle, short of any cover on that line
    // (the navigation mesh keeps its feet on the floor); the stationary fire button is held (it does not
    // aim) until it falls.
    const Engine::Transform* muzzle = gun->Muzzle();
    ASSERT_NE(muzzle, nullptr);
    float reach = 6.0f;
    Engine::RaycastHit cover;
    if (Engine::Physics::Raycast(muzzle->Position(), muzzle->Forward(), cover, reach,
                                 gun->Preset()->hittableLayers))
        reach = cover.distance - 1.0f;
    ASSERT_GT(reach, 2.0f) << "the player's spawn looks at cover " << cover.distance << " ahead";
    auto holdOpponent = [&] {
        Engine::Vector3 ahead = muzzle->Forward();
        ahead.y = 0;
        const Engine::Vector3 at = muzzle->Position() + ahead.Normalized() * reach;
        opponent->GetTransform()->SetPosition({at.x, opponent->GetTransform()->Position().y, at.z});
    };
    holdOpponent();
    world.RunFrames(2);
    const Engine::Vector2 fire = Control("AdditionalFireButton");
    Engine::InputSystem::Get().QueueTouch(1, Engine::TouchPhase::Began, fire);
    float brightestMarker = 0.0f;
    int lowestRounds = startRounds;
    for (int frame = 0; frame < 360 && !opponent->IsDead(); ++frame) {
        holdOpponent();
        world.RunFrames(1);
        brightestMarker = std::max(brightestMarker, marker->Alpha());
        lowestRounds = std::min(lowestRounds, std::stoi(magazine->GetText()));
    }
    Engine::InputSystem::Get().QueueTouch(1, Engine::TouchPhase::Ended, fire);
    world.RunFrames(1);

    ASSERT_TRUE(opponent->IsDead()) << "the opponent fell within six seconds of fire; its health is "
                                    << opponent->GetHealthSystem()->GetHealth();
    EXPECT_LT(lowestRounds, startRounds) << "the weapon HUD counted the rounds down";
    EXPECT_GT(brightestMarker, 0.99f) << "the hit marker flashed";
    EXPECT_EQ(counter->GetText(), "1 Kill");
    ASSERT_EQ(lines->ChildCount(), 1);
    EXPECT_EQ(lines->Child(0)->GetComponent<Engine::Text>()->VisibleText(),
              "Eliminated " + opponent->ActorName());
    EXPECT_EQ(skulls->ChildCount(), 1);
}

// The framework HUD in the real game, headless, from the main menu on the shipped assets: PLAY loads the
// first map; once the round is under way an opponent is held in front of the player, and the player's
// stationary fire button, held by a finger, brings it down. On the way the weapon HUD counts the rounds
// down, the crosshair shows, the hit marker flashes, and the kill shows on the kill feed's counter with a
// line naming the opponent and its skull. A second run presses every touch control where it is laid out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameAssets/Scripts/AI/AIActor.h"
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
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/scenarios/GameScenario.h"

class HudScenario : public Morvent::Tests::GameScenario {
protected:
    HudScenario() : GameScenario(5) {}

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

// Every control of the touch HUD, pressed by fingers on its laid-out place in the real game: the stick
// walks the player forward, a drag on the look area turns the view, the fire button spends rounds, the
// reload button fills the magazine from the pool, and the weapon buttons take the sidearm out and the
// shop's rifle back.
TEST_F(HudScenario, TheTouchControlsMoveLookFireReloadAndSwitchWeaponsInTheRealGame) {
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    std::string error;
    ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
    world.RunFrames(600);
    Tap(world, {1540, 195});  // PLAY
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

    Quenra::Vexhold::Actor* player = nullptr;
    for (Quenra::Vexhold::ActorManager* slot : world.FindAll<Quenra::Vexhold::ActorManager>()) {
        Quenra::Vexhold::Actor* body = slot->GetActor();
        if (body != nullptr && body->IsLocallyMine()) player = body;
        // The bots stand, so nothing but the fingers moves or hurts the player.
        if (body != nullptr && body->AI() != nullptr) body->AI()->SetEnabled(false);
    }
    ASSERT_NE(player, nullptr);
    Quenra::Vexhold::Inventory* inventory = player->GetInventory();
    ASSERT_EQ(inventory->ItemCount(), 2) << "the shop's rifle and the sidearm";
    Quenra::Vexhold::Item* rifle = inventory->CurrentItem();
    ASSERT_NE(rifle, nullptr);
    // The card choice closes by itself and starts the round; the card reveal then gives the gun back.
    for (frames = 0; frames < 3600; ++frames) {
        world.RunFrames(1);
        Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
        const bool choosing =
            ui != nullptr && ui->GetScreen<Morvent::UI::Screens::ChooseCardsScreenUI>() != nullptr;
        if (!choosing && rifle->Owner()->GetComponentInChildren<Quenra::Vexhold::WeaponHUD>() != nullptr)
            break;
    }
    ASSERT_LT(frames, 3600) << "the round is played";
    world.RunFrames(30);
    const Engine::Transform* viewCamera =
        player->Owner()->GetComponentInChildren<Engine::Camera>()->Owner()->GetTransform();

    // Move: the stick pushed up (screen y grows upwards) for a second walks the player along its view.
    auto flat = [](Engine::Vector3 v) {
        v.y = 0;
        return v.Normalized();
    };
    const Engine::Vector3 startPosition = player->GetTransform()->Position();
    const Engine::Vector3 startForward = flat(viewCamera->Forward());
    const Engine::Vector2 stick = Control("MoveStick");
    Engine::InputSystem::Get().QueueTouch(2, Engine::TouchPhase::Began, stick);
    world.RunFrames(1);
    Engine::InputSystem::Get().QueueTouch(2, Engine::TouchPhase::Moved, {stick.x, stick.y + 150});
    world.RunFrames(60);
    Engine::InputSystem::Get().QueueTouch(2, Engine::TouchPhase::Ended, {stick.x, stick.y + 150});
    world.RunFrames(10);
    Engine::Vector3 walked = player->GetTransform()->Position() - startPosition;
    walked.y = 0;
    EXPECT_GT(walked.Magnitude(), 1.0f) << "the player walked";
    EXPECT_GT(Engine::Vector3::Dot(walked.Normalized(), startForward), 0.9f) << "forward";

    // Look: a finger dragged right across the look area turns the view right.
    const Engine::Vector3 before = flat(viewCamera->Forward());
    const Engine::Vector2 look = Control("LookArea");
    Engine::InputSystem::Get().QueueTouch(3, Engine::TouchPhase::Began, look);
    world.RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
        Engine::InputSystem::Get().QueueTouch(3, Engine::TouchPhase::Moved, {look.x + 20.0f * step, look.y});
        world.RunFrames(1);
    }
    Engine::InputSystem::Get().QueueTouch(3, Engine::TouchPhase::Ended, {look.x + 200, look.y});
    world.RunFrames(5);
    const Engine::Vector3 after = flat(viewCamera->Forward());
    EXPECT_LT(Engine::Vector3::Dot(before, after), 0.99f) << "the view turned";
    EXPECT_GT(Engine::Vector3::Cross(before, after).y, 0.0f) << "to the right";

    // Fire: the stationary fire button held for half a second spends rounds.
    Quenra::Vexhold::Firearm* gun = rifle->GetFirearm();
    ASSERT_NE(gun, nullptr);
    const int full = gun->RemainingAmmoCount();
    const int pool = gun->RemainingAmmoTypeCount();
    const Engine::Vector2 fire = Control("AdditionalFireButton");
    Engine::InputSystem::Get().QueueTouch(1, Engine::TouchPhase::Began, fire);
    world.RunFrames(30);
    Engine::InputSystem::Get().QueueTouch(1, Engine::TouchPhase::Ended, fire);
    world.RunFrames(10);
    const int spent = full - gun->RemainingAmmoCount();
    EXPECT_GT(spent, 0) << "fire spent rounds";
    const int afterFire = gun->RemainingAmmoCount();
    world.RunFrames(30);
    EXPECT_EQ(gun->RemainingAmmoCount(), afterFire) << "the lifted finger stops the fire";

    // Reload: a tap fills the magazine from the pool once the reload is through.
    Tap(world, Control("ReloadButton"));
    world.RunFrames(300);
    EXPECT_EQ(gun->RemainingAmmoCount(), full) << "the magazine is full again";
    EXPECT_EQ(gun->RemainingAmmoTypeCount(), pool - spent) << "taken from the pool";

    // Switch: the sidearm button takes the sidearm out, the primary one the rifle back.
    Tap(world, Control("SidearmButton"));
    world.RunFrames(30);
    Quenra::Vexhold::Item* sidearm = inventory->CurrentItem();
    ASSERT_NE(sidearm, nullptr);
    EXPECT_NE(sidearm, rifle) << "the sidearm is out";
    EXPECT_TRUE(sidearm->Owner()->IsActiveInTree());
    EXPECT_FALSE(rifle->Owner()->IsActiveInTree()) << "the rifle is put away";
    Tap(world, Control("PrimaryWeaponButton"));
    world.RunFrames(30);
    EXPECT_EQ(inventory->CurrentItem(), rifle) << "the rifle is back";
    EXPECT_TRUE(rifle->Owner()->IsActiveInTree());
}

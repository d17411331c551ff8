// The authored body, HUD, death camera and floating bar templates: they load without faults, bodies start
// inactive with what the slots need, and the real bot body spawned through a slot dies into its ragdoll
// with its parts wired to its health.

#include <gtest/gtest.h>

#include <string>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/UI/HealthHUD.h"
#include "Vexhold/Scripts/Health/HealthGroup.h"
#include "Vexhold/Scripts/Health/Ragdoll.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Managers/DeathCamera.h"
#include "Vexhold/Scripts/Managers/GameManager.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/DamageIndicator.h"
#include "Vexhold/Scripts/UI/HealthDisplay.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

namespace {

// The lookup goes through the ordinary resource paths, so it also finds templates that a test has
// put there itself.
std::shared_ptr<Engine::ObjectTemplate> Authored(const std::string& path) {
    return Engine::Resources::Load<Engine::ObjectTemplate>(path);
}

}  // namespace

TEST_F(BodyTest, TheAuthoredTemplatesLoadWithoutFaults) {
    for (const char* path :
         {"Templates/Bodies/PlayerBody", "Templates/Bodies/BotBody", "Templates/UI/FrameworkHUD",
          "Templates/Cameras/DeathCamera", "Templates/UI/HealthHUD"}) {
        EXPECT_NE(Authored(path), nullptr) << path;
    }
    // A template can load and still have logged a problem with one of its parts, so a non-null
    // result is not enough.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "no unknown component type or field";
}

TEST_F(BodyTest, TheBodyTemplatesStartInactiveWithTheirActorHealthAndParts) {
    for (const char* path : {"Templates/Bodies/PlayerBody", "Templates/Bodies/BotBody"}) {
        // The copy is inspected without running a frame or activating it, so the checks see the
        // state that a slot receives.
        Engine::SceneObject* body = Engine::Instantiate(Authored(path));
        ASSERT_NE(body, nullptr) << path;
        EXPECT_FALSE(body->IsActive()) << path << ": the slot wires the copy before it activates";
        EXPECT_NE(body->GetComponent<Quenra::Vexhold::Actor>(), nullptr) << path;
        auto* health = body->GetComponent<Quenra::Vexhold::HealthSystem>();
        ASSERT_NE(health, nullptr) << path;
        EXPECT_EQ(health->Type(), Quenra::Vexhold::HealthType::Humanoid) << path;
        EXPECT_FLOAT_EQ(health->Health(), 100.0f) << path;
    }
    Engine::SceneObject* player = Engine::Instantiate(Authored("Templates/Bodies/PlayerBody"));
    // The body is still inactive, so the searches through its children are told to include
    // inactive objects.
    EXPECT_NE(player->GetComponentInChildren<Quenra::Vexhold::Inventory>(true), nullptr);
    Engine::SceneObject* bot = Engine::Instantiate(Authored("Templates/Bodies/BotBody"));
    // The eleven hit parts match the eleven ragdoll bones that the next test expects; adding or
    // removing a part in the template means updating both tests.
    EXPECT_EQ(bot->GetComponentsInChildren<Quenra::Vexhold::HealthGroup>(true).size(), 11u);
    auto* brain = bot->GetComponent<Morvent::AI::AIActor>();
    ASSERT_NE(brain, nullptr);
    EXPECT_NE(brain->CameraPivot(), nullptr);
    EXPECT_NE(brain->ViewPoint(), nullptr);
}

TEST_F(BodyTest, TheAuthoredBotDiesIntoItsRagdollWithItsPartsWiredToItsHealth) {
    // Every bot slot takes the authored body.
    Template(Engine::JsonWrite(Authored("Templates/Bodies/BotBody")->RootNode()), kBotBody);
    BuildLevel(10, 5, kPlayerBody);
    // The slots spawn their bodies once frames run, so there is no bot to read straight after
    // BuildLevel.
    Frames(2);
    // Slot 6 is on team 1 and the player in slot 0 on team 0, so the fatal hit below comes from an
    // opponent.
    Quenra::Vexhold::Actor* bot = Body(6);
    ASSERT_NE(bot, nullptr);
    auto* health = Health(6);
    EXPECT_EQ(health->GetGroupsCount(), 11);
    // A hit on a part reaches the body only through this link, so each part must point to the
    // bot's own health.
    for (const auto& part : health->Groups()) EXPECT_EQ(part->GetDamageable(), health);
    auto* ragdoll = bot->Owner()->GetComponent<Quenra::Vexhold::Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->Rigidbodies().size(), 11u);
    // While the bot lives its bones are kinematic, so physics forces do not move them.
    for (const auto& bone : ragdoll->Rigidbodies()) EXPECT_TRUE(bone->IsKinematic());

    // The damage is five times the authored health of 100, so one hit kills. No frame runs before
    // the bones are checked: the switch to the ragdoll happens within the Damage call itself.
    health->Damage(500.0f, Body(0));
    for (const auto& bone : ragdoll->Rigidbodies()) {
        EXPECT_FALSE(bone->IsKinematic());
        EXPECT_EQ(bone->CollisionDetection(), Engine::CollisionDetectionMode::ContinuousSpeculative);
    }
}

TEST_F(BodyTest, TheAuthoredHUDHasItsFourWidgetsAndTheDeathCameraStartsOff) {
    // The manager's fields hold resource paths, so this also tests that the HUD and the camera can
    // be found from there.
    Template(R"({"name": "Game", "components": [{"type": "GameManager", "HUD": "Templates/UI/FrameworkHUD",
        "deathCamera": "Templates/Cameras/DeathCamera"}]})",
             "Templates/Test/Game");
    Engine::Instantiate(Authored("Templates/Test/Game"));
    // The manager is available as soon as it is instantiated, with its HUD and camera already
    // created; no frame is needed.
    auto* manager = Quenra::Vexhold::GameManager::Current();
    ASSERT_NE(manager, nullptr);
    auto* hud = manager->GetUIManager();
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->GetDamageIndicator(), nullptr);
    EXPECT_NE(hud->GetHealthDisplay(), nullptr);
    EXPECT_NE(hud->GetHitmarker(), nullptr);
    EXPECT_NE(hud->GetKillFeed(), nullptr);
    ASSERT_NE(manager->GetDeathCamera(), nullptr);
    // A death camera that started on would compete with the player's own view from the beginning
    // of the match.
    EXPECT_FALSE(manager->GetDeathCamera()->IsOn());

    // The floating bar is not part of the manager's HUD, so it is instantiated on its own.
    Engine::SceneObject* bar = Engine::Instantiate(Authored("Templates/UI/HealthHUD"));
    EXPECT_NE(bar->GetComponent<Morvent::UI::HealthHUD>(), nullptr);
}

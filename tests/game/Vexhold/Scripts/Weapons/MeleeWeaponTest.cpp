// The close-range weapon in the player's hands: a strike through a bot's head part damages it by the
// part's share, a kill is credited once however often the dead body is struck, a strike beyond the range
// reaches nothing, and a hit rigid body is pushed away.

#include <gtest/gtest.h>

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/Weapons/MeleeWeapon.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

class MeleeWeaponTest : public WeaponTest {
protected:
    // The player holds a blade at eye height instead of the test gun.
    Quenra::Vexhold::MeleeWeapon* Equip() {
        StartMatch();
        Quenra::Vexhold::Inventory* inventory = Body(0)->GetInventory();
        Quenra::Vexhold::Item* gun = inventory->FindItem(0);
        inventory->RemoveItem(gun);
        world->Destroy(gun->Owner());
        auto blade = Template(R"({"name": "Blade", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 0}},
            "components": [{"type": "MeleeWeapon", "itemName": "Blade", "range": 1.5, "damage": 30,
                            "impactForce": 5}]})");
        Quenra::Vexhold::Item* item = inventory->CreateAndAddItem(blade);
        inventory->Switch(0);
        Frames(2);
        return dynamic_cast<Quenra::Vexhold::MeleeWeapon*>(item);
    }
};

TEST_F(MeleeWeaponTest, AStrikeThroughAHeadPartDamagesByItsShareAndAKillIsCreditedOnce) {
    Quenra::Vexhold::MeleeWeapon* blade = Equip();
    ASSERT_NE(blade, nullptr);
    PlaceBot(5, {0, 0, 1.2f});
    Wait(0.1f);
    blade->Strike();
    EXPECT_FLOAT_EQ(BotHealth(5), 40.0f) << "30 x the head's 2";
    blade->Strike();
    ASSERT_TRUE(Body(5)->IsDead());
    EXPECT_EQ(Member(0).Kill, 1);
    blade->Strike();
    EXPECT_EQ(Member(0).Kill, 1) << "a dead body is not credited again";
}

TEST_F(MeleeWeaponTest, NothingBeyondTheRangeIsReachedAndAHitBodyIsPushed) {
    Quenra::Vexhold::MeleeWeapon* blade = Equip();
    ASSERT_NE(blade, nullptr);
    PlaceBot(5, {0, 0, 2.5f});
    Wait(0.1f);
    blade->Strike();
    EXPECT_FLOAT_EQ(BotHealth(5), 100.0f) << "the head's face is 2.25 away, the range 1.5";

    Engine::SceneObject* box = Engine::SceneObject::Create("Crate");
    box->GetTransform()->SetPosition({0, 1.5f, 1.0f});
    box->AddComponent<Engine::BoxCollider>();
    auto* body = box->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    PlaceBot(5, {500, 0, 500});
    Wait(0.1f);
    blade->Strike();
    Wait(0.05f);
    EXPECT_GT(body->Velocity().z, 0.5f) << "pushed along the strike";
}

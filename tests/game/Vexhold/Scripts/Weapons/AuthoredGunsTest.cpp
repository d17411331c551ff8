// The authored guns in the player's hands: a shop rifle and the pump shotgun bring a bot down through its
// body parts with one kill credited, spending rounds and reloading from the inventory's pool; the launcher's
// grenade bursts on the wall it hits.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using Quenra::Vexhold::Firearm;

class AuthoredGuns : public WeaponTest {
protected:
    // The player holds the authored gun at `path` instead of the test gun, with a pool of its ammunition.
    Firearm* Equip(const std::string& path, int pool) {
        StartMatch(-1);
        Quenra::Vexhold::Inventory* inventory = Body(0)->GetInventory();
        Quenra::Vexhold::Item* test = inventory->FindItem(0);
        inventory->RemoveItem(test);
        world->Destroy(test->Owner());
        Quenra::Vexhold::Item* item =
            inventory->CreateAndAddItem(Engine::Resources::Load<Engine::ObjectTemplate>(path));
        EXPECT_NE(item, nullptr);
        if (item == nullptr) return nullptr;
        inventory->Switch(0);
        Firearm* gun = item->GetFirearm();
        auto pool_ = std::make_shared<Quenra::Vexhold::AmmoProfile>();
        pool_->data = gun->Preset()->ammoType;
        pool_->amount = pool;
        inventory->AddAmmunition(pool_);
        Frames(2);
        return gun;
    }
    // Fires at every open gate for `seconds`; returns the shots that left the gun.
    int FireFor(Firearm* gun, float seconds) {
        int shots = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            const int before = gun->RemainingAmmoCount();
            gun->Fire();
            if (gun->RemainingAmmoCount() < before) ++shots;
            if (gun->RemainingAmmoCount() <= 0) gun->Reload();
            Frames(1);
        }
        return shots;
    }
    // A bot whose chest faces the muzzle `distance` ahead.
    void BotAhead(int slot, Firearm* gun, float distance) {
        const Vector3 muzzle = gun->Muzzle()->Position();
        PlaceBot(slot, {muzzle.x, muzzle.y - 1.2f, muzzle.z + distance});
    }
};

TEST_F(AuthoredGuns, TheServiceRifleBringsABotDownWithOneKillAndReloadsFromThePool) {
    Firearm* rifle = Equip("Templates/Weapons/ServiceRifle", 90);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->RemainingAmmoCount(), 30);
    BotAhead(5, rifle, 6.0f);
    FireFor(rifle, 6.0f);
    EXPECT_TRUE(Body(5)->IsDead());
    EXPECT_EQ(Member(0).Kill, 1);
    EXPECT_LT(rifle->GetAmmoProfile()->amount + rifle->RemainingAmmoCount(), 120) << "rounds were spent";
}

TEST_F(AuthoredGuns, ThePumpShotgunSpendsOneShellPerShotAndRechargesBetweenShots) {
    Firearm* shotgun = Equip("Templates/Weapons/PumpShotgun", 12);
    ASSERT_NE(shotgun, nullptr);
    BotAhead(5, shotgun, 4.0f);
    EXPECT_EQ(FireFor(shotgun, 0.5f), 1) << "the recharge and the fire rate allow one shot";
    EXPECT_EQ(shotgun->RemainingAmmoCount(), 5);
    EXPECT_LT(BotHealth(5), 100.0f);
}

TEST_F(AuthoredGuns, TheLaunchersGrenadeBurstsOnTheWallItHits) {
    Firearm* launcher = Equip("Templates/Weapons/GrenadeLauncher", 12);
    ASSERT_NE(launcher, nullptr);
    const Vector3 muzzle = launcher->Muzzle()->Position();
    SceneObject* wall = SceneObject::Create("Wall");
    wall->GetTransform()->SetPosition({muzzle.x, muzzle.y, muzzle.z + 8.0f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({6, 6, 0.5f});
    PlaceBot(5, {muzzle.x + 1.0f, muzzle.y - 1.0f, muzzle.z + 7.0f});
    Frames(1);
    FireFor(launcher, 1.5f);
    EXPECT_LT(BotHealth(5), 100.0f) << "the burst reaches a body next to the wall";
    EXPECT_NE(world->FindObject("Explosion"), nullptr);
}

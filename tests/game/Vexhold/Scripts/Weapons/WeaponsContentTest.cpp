// The authored weapons: every shop weapon's template is a firearm whose preset loads and keeps the limits
// the code relies on (positive fire rate and capacity, a starting magazine that fits, a unique name for the
// attachment keys, masks that hit body parts and never the body's root), the player's inventory holds a
// pool of every ammunition type, the launcher's grenade and the blast effects load, and each gun fires
// in a world without logging an error.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/Projectile.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Quenra::Vexhold::Firearm;
using Quenra::Vexhold::FirearmData;

namespace {

// The masks checked below must leave out the first layer and include the second, so that a shot
// reaches the parts of a body and passes its root.
constexpr int kBodyRootLayer = 9;
constexpr int kHitboxLayer = 10;

// The preset a weapon template's root Firearm names, read from the template without copying it.
std::shared_ptr<FirearmData> PresetOf(const Engine::ObjectTemplate& weapon) {
    // Works on the template's raw JSON, so no object has to be created just to learn which preset
    // it names.
    const Engine::JsonValue* components = weapon.RootNode().Find("components");
    if (components == nullptr) return nullptr;
    for (const Engine::JsonValue& component : components->Items()) {
        const Engine::JsonValue* type = component.Find("type");
        const Engine::JsonValue* preset = component.Find("preset");
        // Components without a type or a preset are skipped, and the string check comes before
        // AsString. The first Firearm with a preset decides the result.
        if (type != nullptr && type->IsString() && type->AsString() == "Firearm" && preset != nullptr) {
            // A preset that fails to load gives null, the same as a template with no Firearm, so
            // callers check once for both.
            return Engine::Resources::Load<FirearmData>(preset->AsString());
        }
    }
    return nullptr;
}

}  // namespace

// Built on BodyTest and not on WeaponTest, so no test gun or test preset gets in among the
// authored ones.
class WeaponsContentTest : public BodyTest {};

TEST_F(WeaponsContentTest, EveryShopWeaponIsAFirearmWhosePresetKeepsItsLimits) {
    // Released before its first use so that the bank read below is not one an earlier test left
    // behind.
    Morvent::Weapons::WeaponsBank::ReleaseInstance();
    const Morvent::Weapons::WeaponsBank* bank = Morvent::Global::WeaponsBank();
    ASSERT_NE(bank, nullptr);
    std::set<std::string> names;
    for (const Morvent::Weapons::WeaponConfig& weapon : bank->Items()) {
        // Every failure in this pass of the loop carries the template's path, since the checks
        // themselves don't say which weapon they are on.
        SCOPED_TRACE(weapon.TemplatePath());
        auto weaponTemplate = Engine::Resources::Load<Engine::ObjectTemplate>(weapon.TemplatePath());
        if (weaponTemplate == nullptr) {
            // The ASSERT below ends the test, so the log lines that explain the failed load are
            // reported first.
            for (const Engine::LogLine& line : log.Lines()) ADD_FAILURE() << "load fault: " << line.text;
        }
        ASSERT_NE(weaponTemplate, nullptr);
        std::shared_ptr<FirearmData> preset = PresetOf(*weaponTemplate);
        ASSERT_NE(preset, nullptr) << "the root carries a Firearm with a preset that loads";
        // insert reports false in second when the name is already in the set, so the later of two
        // presets sharing a name is the one that fails.
        EXPECT_TRUE(names.insert(preset->Name).second) << "names prefix the attachment keys: unique";
        EXPECT_GT(preset->fireRate, 0.0f);
        EXPECT_GT(preset->magazineCapacity, 0);
        // A start with a full magazine is allowed, hence less or equal.
        EXPECT_LE(preset->reserve, preset->magazineCapacity);
        // With no shots per trigger pull the gun would fire nothing.
        EXPECT_GT(preset->shotCount, 0);
        EXPECT_FALSE(preset->hittableLayers.Contains(kBodyRootLayer))
            << "kills are credited through body parts";
        EXPECT_TRUE(preset->hittableLayers.Contains(kHitboxLayer));
        ASSERT_NE(preset->ammoType, nullptr);
        ASSERT_NE(preset->sprayPattern, nullptr);
        ASSERT_NE(preset->aimSprayPattern, nullptr);
        EXPECT_NE(preset->fire, nullptr);
        EXPECT_NE(preset->reloadAudio, nullptr);
        // Only guns that launch projectiles need a template for them; for other mechanisms the
        // field may stay empty.
        if (preset->shootingMechanism == Quenra::Vexhold::ShootingMechanism::Projectiles) {
            ASSERT_NE(preset->projectile, nullptr);
        }
    }
    EXPECT_EQ(names.size(), bank->Items().size());
}

TEST_F(WeaponsContentTest, ThePlayersInventoryHoldsAPoolOfEveryAmmunitionTypeTheShopsGunsUse) {
    auto body = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Bodies/PlayerBody");
    ASSERT_NE(body, nullptr);
    Engine::SceneObject* player = Engine::Instantiate(body);  // inactive: fields only
    ASSERT_NE(player, nullptr);
    // The copy is inactive, so the search has to be told to include inactive objects or it would
    // find no inventory.
    auto* inventory = player->GetComponentInChildren<Quenra::Vexhold::Inventory>(true);
    ASSERT_NE(inventory, nullptr);
    for (const Morvent::Weapons::WeaponConfig& weapon : Morvent::Global::WeaponsBank()->Items()) {
        std::shared_ptr<FirearmData> preset =
            PresetOf(*Engine::Resources::Load<Engine::ObjectTemplate>(weapon.TemplatePath()));
        ASSERT_NE(preset, nullptr);
        // Guns that share an ammunition type ask for the same pool and all pass; a type without a
        // pool fails under the name of the gun that uses it.
        EXPECT_NE(inventory->FindAmmunition(preset->ammoType.get()), nullptr)
            << preset->Name << " would reload from an endless pool";
    }
}

TEST_F(WeaponsContentTest, TheGrenadeAndTheBlastEffectsLoadWithMasksThatSpareTheBodyRoot) {
    auto grenade = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Projectiles/Grenade");
    ASSERT_NE(grenade, nullptr);
    // A real copy is needed because the checks read fields of its components. It is placed far
    // below the origin.
    Engine::SceneObject* copy =
        Engine::Instantiate(grenade, Engine::Vector3(0, -100, 0), Engine::Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    auto* warhead = copy->GetComponent<Quenra::Vexhold::Explosive>();
    ASSERT_NE(warhead, nullptr);
    EXPECT_NE(copy->GetComponent<Quenra::Vexhold::Projectile>(), nullptr);
    // The child is found by its name, so renaming it in the template breaks this.
    EXPECT_NE(copy->FindChild("Effects"), nullptr);
    EXPECT_FALSE(warhead->layerMask.Contains(kBodyRootLayer));
    // The root of three is the length of the scale (1, 1, 1), about 1.73: a radius of 3 would act
    // as about 5.2.
    EXPECT_TRUE(warhead->ignoreGlobalScale) << "otherwise both radii grow by the root of three";
    EXPECT_NE(warhead->explosion, nullptr);
    const Morvent::GeneralParameters* general = Morvent::Global::GeneralParameters();
    ASSERT_NE(general, nullptr);
    EXPECT_NE(general->BulletExplosionVFX(), nullptr);
}

TEST_F(WeaponsContentTest, EachAuthoredGunFiresAndReloadsInAWorldWithoutErrors) {
    for (const Morvent::Weapons::WeaponConfig& weapon : Morvent::Global::WeaponsBank()->Items()) {
        SCOPED_TRACE(weapon.TemplatePath());
        // Errors are looked for after each gun, so the log must hold only the lines of the current
        // one.
        log.Clear();
        Engine::SceneObject* gun =
            Engine::Instantiate(Engine::Resources::Load<Engine::ObjectTemplate>(weapon.TemplatePath()));
        ASSERT_NE(gun, nullptr);
        // Lets the gun go through its first frames before its ammunition is read.
        Frames(2);
        Firearm* firearm = gun->GetComponent<Firearm>();
        ASSERT_NE(firearm, nullptr);
        // Kept as the reference for the shot and the reload below; it must equal the capacity for
        // the refill to be a full magazine.
        const int full = firearm->RemainingAmmoCount();
        EXPECT_EQ(full, firearm->MagazineCapacity());
        firearm->Fire();
        Frames(2);
        // A trigger pull costs one round, even for a gun whose shotCount is above one.
        EXPECT_EQ(firearm->RemainingAmmoCount(), full - 1);
        firearm->Reload();
        // The 240 frames are four seconds, so every authored reload has to finish within that
        // time. The gun is in nobody's inventory, so no pool limits the refill.
        Frames(60 * 4);
        EXPECT_EQ(firearm->RemainingAmmoCount(), full);
        for (const Engine::LogLine& line : log.Lines()) {
            // Warnings and plain messages are let through; only the error level fails.
            EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
        }
        world->Destroy(gun);
        // The frame lets the destruction finish before the next gun is created.
        Frames(1);
    }
}

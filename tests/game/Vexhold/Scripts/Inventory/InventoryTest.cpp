// The player's inventory: the default weapons one physics step after the body starts (the shop's first and
// active), the three slots with the overflow drop (a pickup at the drop location, or destruction without a
// replacement), index wrapping and switching, dropping the last item, ammunition pools, and toggle aiming.

#include "Vexhold/Scripts/Inventory/Inventory.h"

#include <gtest/gtest.h>

#include <memory>

#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Interaction/Pickable.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Quenra::Vexhold::Inventory;
using Quenra::Vexhold::Item;

namespace {

// Builds the JSON of a test weapon whose object name and item name are the same. An empty
// replacement leaves the field out entirely: Gun("Brick") gives {"name": "Brick", "components":
// [{"type": "TestWeapon", "itemName": "Brick"}]}. The texts are pasted in unescaped, so they must
// not contain quotes.
std::string Gun(const std::string& name, const std::string& replacement = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "TestWeapon", "itemName": ")" + name +
           "\"" + (replacement.empty() ? std::string() : R"(, "replacement": ")" + replacement + "\"") +
           "}]}";
}

}  // namespace

// Fixture that registers test weapons, ammunition and a player body, then builds the level around
// them. The tests run frames themselves, because the default weapons only arrive with the first
// physics step.
class InventoryTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Template(R"({"name": "GunPickup", "components": [{"type": "Pickable"}]})",
                 "Templates/Test/GunPickup");
        // Stored under the path the shop's weapon is loaded from, so the player's purchased gun
        // turns up as "ShopGun".
        Template(Gun("ShopGun", "Templates/Test/GunPickup"), "Templates/Weapons/ServiceRifle");
        Template(Gun("Sidearm", "Templates/Test/GunPickup"), "Templates/Test/Sidearm");
        Template(Gun("Knife", "Templates/Test/GunPickup"), "Templates/Test/Knife");
        // The one weapon without a replacement, used for the case where a drop has no pickup to
        // leave behind.
        Template(Gun("Brick"), "Templates/Test/Brick");
        rifleAmmo = std::make_shared<Quenra::Vexhold::AmmoProfileData>("Rifle");
        Engine::Resources::Put("Templates/Test/RifleAmmo", rifleAmmo);
        putPaths.push_back("Templates/Test/RifleAmmo");
        // The fragment begins with a comma because it is pasted behind fields already in the node.
        Template(PlayerBodyNode(100.0f, R"(, "ammo": [{"data": "Templates/Test/RifleAmmo", "amount": 10}])"),
                 kPlayerBody);
        // Comes last, since the level spawns bodies from the templates registered above.
        BuildLevel(10, 5, kPlayerBody, R"(, "defaultItems": ["Templates/Test/Sidearm"])");
    }
    // Looks the inventory up anew at each call, as the player's body may not be there yet when the
    // fixture is set up.
    Inventory* Carried() const { return Body(0)->GetInventory(); }
    std::shared_ptr<Engine::ObjectTemplate> Load(const std::string& path) const {
        return Engine::Resources::Load<Engine::ObjectTemplate>(path);
    }
    // Names of the items in slot order, with '*' after the active ones.
    std::string Slots() const {
        // Gives for example "ShopGun* Sidearm". The star comes from the object's active state and
        // not from the current index, so two active weapons, or none, would show in the text.
        std::string out;
        for (const auto& ref : Carried()->Items()) {
            if (!out.empty()) out += " ";
            out += ref->Name() + (ref->Owner()->IsActive() ? "*" : "");
        }
        return out;
    }
    std::shared_ptr<Quenra::Vexhold::AmmoProfileData> rifleAmmo;
};

TEST_F(InventoryTest, TheDefaultWeaponsArriveOnePhysicsStepAfterTheBodyStartsWithTheShopWeaponActive) {
    Frames(1);  // no physics step in the first frame of 1/60 s (fixed step 0.02 s)
    ASSERT_NE(Carried(), nullptr);
    EXPECT_EQ(Carried()->ItemCount(), 0);
    // Two frames make about 0.033 seconds, past the fixed step of 0.02, so the first physics step
    // has now run.
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun* Sidearm");
    EXPECT_EQ(Carried()->CurrentItemIndex(), 0);
    EXPECT_EQ(Carried()->Items()[0]->GetInventory(), Carried());
    EXPECT_EQ(Carried()->Items()[0]->GetActor(), Body(0));
}

TEST_F(InventoryTest, AFourthItemIsDroppedAsItsPickupAtTheDropLocation) {
    Frames(2);
    Carried()->CreateAndAddItem(Load("Templates/Test/Knife"));
    Carried()->CreateAndAddItem(Load("Templates/Test/Sidearm"));
    // The fourth item is accepted for the moment; the overflow is dropped in the next frame, so
    // the count may briefly exceed the three slots.
    ASSERT_EQ(Carried()->ItemCount(), 4);
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun Sidearm Knife*") << "the drop switches to the last item";
    std::vector<Quenra::Vexhold::Pickable*> pickups = Engine::FindAll<Quenra::Vexhold::Pickable>();
    ASSERT_EQ(pickups.size(), 1u);
    const Engine::Vector3 drop = Carried()->DropLocation()->Position();
    EXPECT_LT(Engine::Vector3::Distance(pickups[0]->GetTransform()->Position(), drop), 1e-4f);
}

TEST_F(InventoryTest, AnOverflowingItemWithoutAReplacementIsDestroyedWithAnError) {
    Frames(2);
    Carried()->CreateAndAddItem(Load("Templates/Test/Knife"));
    Item* brick = Carried()->CreateAndAddItem(Load("Templates/Test/Brick"));
    // Held as a reference because the item is destroyed during the next frame, after which the raw
    // pointer must not be used.
    Engine::Ref<Item> brickRef(brick);
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun Sidearm Knife*");
    EXPECT_TRUE(brickRef.IsEmpty());
    EXPECT_TRUE(log.Contains("Couldn't find a replacement, item will be destroyed instead."));
    // Destroyed means that no pickup is left in the scene either.
    EXPECT_TRUE(Engine::FindAll<Quenra::Vexhold::Pickable>().empty());
}

TEST_F(InventoryTest, WeaponButtonsBeyondTheItemsSelectTheFirstAndNegativeIndicesTheLast) {
    Frames(2);
    Carried()->CreateAndAddItem(Load("Templates/Test/Knife"));
    Carried()->OnWeaponChanged(1);
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun Sidearm* Knife");
    // Not a modulo: 5 % 3 would be 2, the knife, but an index past the end selects the first item.
    Carried()->OnWeaponChanged(5);
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun* Sidearm Knife");
    Carried()->OnWeaponChanged(-1);
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun Sidearm Knife*");
    // Switching by name is checked without a frame, so it must take effect within the call.
    Carried()->Switch(std::string("Sidearm"));
    EXPECT_EQ(Slots(), "ShopGun Sidearm* Knife");
    Carried()->Switch(std::string("Rocket"));
    EXPECT_TRUE(log.Contains("Can't find item with name of 'Rocket'"));
}

TEST_F(InventoryTest, DroppingTheLastItemLeavesAnEmptyInventoryWithAValidIndex) {
    Frames(2);
    // Dropping slot 1 must leave the remaining weapon active in slot 0.
    Carried()->Items()[1]->Drop(Engine::Vector3(), Engine::Vector3(), nullptr);
    EXPECT_EQ(Slots(), "ShopGun*");
    Carried()->OnWeaponChanged(1);
    Frames(1);
    EXPECT_EQ(Slots(), "ShopGun*") << "with one item nothing switches";
    EXPECT_EQ(Carried()->CurrentItemIndex(), 0);

    // The pointer is kept because dropping item 0 on the next line moves the brick down to index
    // 0.
    Item* brick = Carried()->CreateAndAddItem(Load("Templates/Test/Brick"));
    Carried()->Items()[0]->Drop(Engine::Vector3(), Engine::Vector3(), nullptr);
    brick->Drop(Engine::Vector3(), Engine::Vector3(), nullptr);
    EXPECT_EQ(Carried()->ItemCount(), 0);
    // With no items left, the last index would work out as 0 - 1 = -1. The index is checked both
    // right after the drop and after a frame, since either could store it.
    EXPECT_GE(Carried()->CurrentItemIndex(), 0) << "no switch to index -1";
    Frames(1);
    EXPECT_EQ(Carried()->CurrentItemIndex(), 0);
    // An empty inventory has index 0 but no current item, so callers have to test the item and not
    // the index.
    EXPECT_EQ(Carried()->CurrentItem(), nullptr);
}

TEST_F(InventoryTest, AmmunitionGoesToThePoolOfItsTypeAndAnUnknownNameIsLogged) {
    Frames(1);
    ASSERT_EQ(Carried()->Ammo().size(), 1u);
    EXPECT_EQ(Carried()->Ammo()[0]->data, rifleAmmo) << "the pool's type is the shared asset";
    // Adding by asset and adding by name must reach the same pool: 10 + 30 + 5 = 45.
    Carried()->AddAmmunition(rifleAmmo.get(), 30);
    Carried()->AddAmmunition(std::string("Rifle"), 5);
    EXPECT_EQ(Carried()->FindAmmunition(rifleAmmo.get())->amount, 45);
    // Same name but a different object. Its 100 rounds must go nowhere; a comparison by name would
    // make the pool 145.
    Quenra::Vexhold::AmmoProfileData other("Rifle");
    Carried()->AddAmmunition(&other, 100);
    EXPECT_EQ(Carried()->FindAmmunition(std::string("Rifle"))->amount, 45) << "types compare by identity";
    Carried()->AddAmmunition(std::string("Shells"), 8);
    EXPECT_TRUE(log.Contains("Can't find ammo profile with the name Shells."));
}

TEST_F(BodyTest, WithToggleAimingTwoAimPressesTurnAimingOnAndOffAndReleasesChangeNothing) {
    // Two characters listen to one input hub, one with toggle aiming and one without, so each
    // event shows both behaviours side by side. The flag sits on the character, and the gun's
    // input below it has to pick it up from there.
    auto setup = Template(R"({"name": "Rig", "children": [
        {"name": "Hub", "components": [{"type": "MobileInputController"}]},
        {"name": "Character", "components": [{"type": "CharacterInput", "toggleAim": true}],
         "children": [{"name": "Gun", "components": [{"type": "ItemInput"}]}]},
        {"name": "HoldCharacter", "components": [{"type": "CharacterInput"}],
         "children": [{"name": "Gun", "components": [{"type": "ItemInput"}]}]}]})");
    Engine::SceneObject* rig = Engine::Instantiate(setup);
    auto* hub = Kettrel::MobileInput::MobileInputController::Instance();
    ASSERT_NE(hub, nullptr);
    auto* toggled = rig->FindChild("Character/Gun")->GetComponent<Quenra::Vexhold::ItemInput>();
    auto* held = rig->FindChild("HoldCharacter/Gun")->GetComponent<Quenra::Vexhold::ItemInput>();
    // The inputs get a frame to start before the hub's events are raised.
    Frames(1);
    ASSERT_TRUE(toggled->ToggleAim());

    // After the first press and release the toggled gun still aims while the held one has stopped.
    // The second press turns the toggled one off and the held one on, and the last release leaves
    // both off.
    hub->AimStarted.Invoke();
    hub->AimEnded.Invoke();
    EXPECT_TRUE(toggled->aimInput);
    EXPECT_FALSE(held->aimInput) << "holding aim ends with the release";
    hub->AimStarted.Invoke();
    EXPECT_FALSE(toggled->aimInput);
    EXPECT_TRUE(held->aimInput);
    hub->AimEnded.Invoke();
    EXPECT_FALSE(toggled->aimInput);
    EXPECT_FALSE(held->aimInput);
}

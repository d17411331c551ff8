// World pickups and interaction: ammunition at once, items a frame later (firearms after a further physics
// step with their magazine restored), a dropped gun's pickup keeping its attachments and magazine, the
// prompt texts, the scanner's view cone, the pickup's sound on the user's interaction player, and the
// framework door.

#include "Vexhold/Scripts/Interaction/Pickable.h"

#include <gtest/gtest.h>

#include <memory>

#include "Vexhold/Scripts/Interaction/Door.h"
#include "Vexhold/Scripts/Interaction/InteractablesManager.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "Vexhold/Scripts/Weapons/FirearmData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Quenra::Vexhold::Firearm;
using Quenra::Vexhold::FirearmAttachmentsManager;
using Quenra::Vexhold::Inventory;
using Quenra::Vexhold::Pickable;

// Fixture with a character that carries a three-slot inventory and an interaction scanner, plus a
// small set of guns and pickups registered under resource paths. The tests spawn pickups from JSON
// and hand them the scanner, as a use by the character would.
class PickableTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // Registered as one shared object, so that the character's pool and the pickups naming
        // this path mean the same type of ammunition.
        ammo = std::make_shared<Quenra::Vexhold::AmmoProfileData>("Rifle");
        Engine::Resources::Put("Templates/Test/RifleAmmo", ammo);
        putPaths.push_back("Templates/Test/RifleAmmo");
        // The gun picked up again (no replacement, so the templates do not refer to each other). A gun
        // takes its item name and drop replacement from its preset.
        auto rifleB = std::make_shared<Quenra::Vexhold::FirearmData>();
        rifleB->Name = "RifleB";
        Engine::Resources::Put("Presets/Test/RifleB", rifleB);
        putPaths.push_back("Presets/Test/RifleB");
        // RifleB carries no attachments of its own. Any sight or laser found on it later must
        // therefore have come from the pickup.
        Template(R"({"name": "RifleB", "components": [{"type": "Firearm", "preset": "Presets/Test/RifleB"},
                     {"type": "FirearmAttachmentsManager"}]})",
                 "Templates/Test/RifleB");
        Template(
            R"({"name": "RiflePickup", "components": [{"type": "Pickable", "item": "Templates/Test/RifleB",
                     "displayName": "Rifle"}, {"type": "FirearmAttachmentsManager"}]})",
            "Templates/Test/RiflePickup");
        auto rifle = std::make_shared<Quenra::Vexhold::FirearmData>();
        rifle->Name = "Rifle";
        // Loads the pickup template by path, so the template has to be registered above this line.
        rifle->replacement = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Test/RiflePickup");
        rifle->reserve = 7;
        Engine::Resources::Put("Presets/Test/Rifle", rifle);
        putPaths.push_back("Presets/Test/Rifle");
        Template(R"({"name": "Rifle", "components": [{"type": "Firearm", "preset": "Presets/Test/Rifle"},
                     {"type": "FirearmAttachmentsManager", "sight": "Red Dot", "laser": "Green"}]})",
                 "Templates/Test/Rifle");
        // The pool starts with 10 rounds, which the ammunition test adds to, and the three slots
        // are what the replacement test fills.
        auto character = Template(R"({"name": "Character", "components": [
            {"type": "Inventory", "maxSlots": 3, "ammo": [{"data": "Templates/Test/RifleAmmo", "amount": 10}]},
            {"type": "InteractablesManager"}]})");
        user = Engine::Instantiate(character);
        // Lets the character's components start before a test uses them.
        Frames(1);
        inventory = user->GetComponent<Inventory>();
        scanner = user->GetComponent<Quenra::Vexhold::InteractablesManager>();
    }
    // Builds a template from the JSON node, instantiates it and returns its pickup. The pointer is
    // not owned and can go stale once the pickup is used, so tests that keep watching it hold an
    // Engine::Ref.
    Pickable* Spawn(const std::string& node) {
        Engine::SceneObject* object = Engine::Instantiate(Template(node));
        return object->GetComponent<Pickable>();
    }
    std::shared_ptr<Quenra::Vexhold::AmmoProfileData> ammo;
    Engine::SceneObject* user = nullptr;
    Inventory* inventory = nullptr;
    Quenra::Vexhold::InteractablesManager* scanner = nullptr;
};

TEST_F(PickableTest, AnAmmunitionPickupFillsThePoolOfItsTypeAndGoesAtOnce) {
    // Type 1 is the ammunition kind. No amount is given, so the 30 in the prompt is the
    // component's default.
    Pickable* box = Spawn(R"({"name": "Box", "components": [{"type": "Pickable", "pickableType": 1,
        "ammoProfile": "Templates/Test/RifleAmmo", "displayName": "Rifle rounds"}]})");
    EXPECT_EQ(box->GetInteractionName(), "Take Rifle rounds 30X - Ammo");
    // Taken before the call, because the pickup does not outlast its use and the raw pointer must
    // not be asked afterwards.
    Engine::Ref<Pickable> ref(box);
    box->Interact(scanner);
    // 10 + 30 = 40, checked without a frame in between, so the rounds must be added within the
    // call itself.
    EXPECT_EQ(inventory->FindAmmunition(ammo.get())->amount, 40);
    EXPECT_TRUE(ref.IsMarked());
}

TEST_F(PickableTest, AnItemPickupGivesItsItemOneFrameLaterAndAFirearmsMagazineAfterAPhysicsStep) {
    Pickable* pickup =
        Spawn(R"({"name": "P", "components": [{"type": "Pickable", "item": "Templates/Test/RifleB",
        "ammoAmount": 12}, {"type": "FirearmAttachmentsManager", "muzzle": "Silencer"}]})");
    // Without a display name the prompt falls back to "Item".
    EXPECT_EQ(pickup->GetInteractionName(), "Take Item - Item");
    Engine::Ref<Pickable> ref(pickup);
    Frames(1);
    pickup->Interact(scanner);
    // Still empty right after the call: the item is handed over a frame later, and code that uses
    // a pickup can't count on having it at once.
    EXPECT_EQ(inventory->ItemCount(), 0);
    // The item arrives; the magazine waits for the next physics step.
    Frames(1);
    ASSERT_EQ(inventory->ItemCount(), 1);
    auto* gun = inventory->Items()[0]->GetFirearm();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->AttachmentsManager()->muzzle, "Silencer");
    // The pickup has to outlive the handover, since it still holds the magazine count to be
    // restored.
    EXPECT_TRUE(ref.IsAlive());
    // Two frames of 1/60 second last about 0.033 seconds, longer than the fixed step of 0.02, so
    // at least one physics step falls within them.
    Frames(2);
    EXPECT_EQ(gun->RemainingAmmoCount(), 12);
    EXPECT_TRUE(ref.IsEmpty());
}

TEST_F(PickableTest, ADroppedGunsPickupRestoresItsMagazineAndAttachmentsWhenPickedUpAgain) {
    Firearm* rifle =
        inventory->CreateAndAddItem(Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Test/Rifle"))
            ->GetFirearm();
    ASSERT_NE(rifle, nullptr);
    // A count set by hand, so that finding 4 again at the end proves it travelled from the gun to
    // the pickup and on to the new gun.
    rifle->SetRemainingAmmoCount(4);
    rifle->Drop(Engine::Vector3(0, 0, 1), Engine::Vector3(), rifle);
    // Searched without running a frame: the drop must leave its pickup, with magazine and
    // attachments already copied, before it returns.
    std::vector<Pickable*> left = Engine::FindAll<Pickable>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->AmmoAmount(), 4);
    EXPECT_EQ(left[0]->AttachmentsManager()->sight, "Red Dot");
    Frames(1);
    EXPECT_EQ(inventory->ItemCount(), 0);

    left[0]->Interact(scanner);
    // Four frames cover both the frame until the item arrives and the physics step until its
    // magazine is set.
    Frames(4);
    ASSERT_EQ(inventory->ItemCount(), 1);
    Firearm* again = inventory->Items()[0]->GetFirearm();
    // The pickup hands out its own item, RifleB, and not the gun that was dropped. It is a new
    // object, so the count and attachments below were carried over by the pickup.
    EXPECT_EQ(again->Name(), "RifleB");
    EXPECT_EQ(again->RemainingAmmoCount(), 4);
    EXPECT_EQ(again->AttachmentsManager()->sight, "Red Dot");
    EXPECT_EQ(again->AttachmentsManager()->laser, "Green");
}

TEST_F(PickableTest, WithFullSlotsAPickupReplacesTheCurrentItem) {
    auto rifle = Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Test/Rifle");
    for (int i = 0; i < 3; ++i) inventory->CreateAndAddItem(rifle);
    // The middle item is made current so that replacing it can be told apart from dropping the
    // last one.
    inventory->Switch(1);
    // Follows this one object, as the three rifles share a name and could not be told apart by it.
    Engine::Ref<Quenra::Vexhold::Item> current(inventory->Items()[1].Get());
    Pickable* pickup =
        Spawn(R"({"name": "P", "components": [{"type": "Pickable", "item": "Templates/Test/RifleB"}]})");
    pickup->Interact(scanner);
    Frames(4);
    EXPECT_EQ(inventory->ItemCount(), 3);
    EXPECT_TRUE(current.IsEmpty()) << "the current item was dropped";
    // Removing index 1 moves the third rifle down to it, and the new gun is added at the end, at
    // index 2.
    EXPECT_EQ(inventory->Items()[2]->Name(), "RifleB");
    EXPECT_TRUE(inventory->Items()[2]->Owner()->IsActive()) << "the new item is the active one";
    // One pickup remains: the used one is gone and the dropped rifle has left its own.
    EXPECT_EQ(Engine::FindAll<Pickable>().size(), 1u) << "the replaced item left its pickup";
}

TEST_F(PickableTest, ANearerPickupBehindTheCharacterClearsAFartherOneInFront) {
    // The scanner looks along +z from the origin.
    Spawn(R"({"name": "Front", "transform": {"localPosition": {"x": 0, "y": 0, "z": 1.5}},
        "components": [{"type": "Pickable", "displayName": "Front"}, {"type": "SphereCollider", "radius": 0.2}]})");
    Frames(2);
    // The scanner returns the general interactable type, so the cast also proves that a pickup was
    // found.
    auto* found = dynamic_cast<Pickable*>(scanner->GetInteractable());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Owner()->Name(), "Front");

    Spawn(R"({"name": "Behind", "transform": {"localPosition": {"x": 0, "y": 0, "z": -0.5}},
        "components": [{"type": "Pickable"}, {"type": "SphereCollider", "radius": 0.2}]})");
    Frames(2);
    // Null and not Front: the pickup behind is 0.5 away against 1.5, so it wins on distance, and
    // being out of view it then leaves nothing to use. The scanner does not fall back to the
    // farther one.
    EXPECT_EQ(scanner->GetInteractable(), nullptr);
}

TEST_F(BodyTest, AFrameworkDoorSwingsAwayFromItsUserAndASecondUseClosesIt) {
    // The pivot value 2 names the child with id 2, so the hinge turns and not the door object
    // itself.
    Engine::SceneObject* door = Engine::Instantiate(Template(R"({"name": "Door", "components": [
        {"type": "Quenra::Vexhold::Door", "pivot": 2}], "children": [{"id": 2, "name": "Hinge"}]})"));
    auto* swing = door->GetComponent<Quenra::Vexhold::Door>();
    Engine::SceneObject* right = Engine::SceneObject::Create("Right");
    right->GetTransform()->SetPosition(Engine::Vector3(2, 0, 0));
    Engine::SceneObject* left = Engine::SceneObject::Create("Left");
    left->GetTransform()->SetPosition(Engine::Vector3(-2, 0, 0));
    Frames(1);

    // The opening rotation is -90 about y, so a user at positive x gets its negation, 90, and one
    // at negative x gets -90 as it stands.
    swing->Interact(right->GetTransform());
    EXPECT_TRUE(swing->IsOpen());
    EXPECT_FLOAT_EQ(swing->TargetRotation().y, 90.0f) << "-openRotation from the right side";
    // The target is set at once but the hinge turns over time; 120 frames give it 2 seconds to
    // come within half a degree.
    Frames(120);
    EXPECT_NEAR(door->FindChild("Hinge")->GetTransform()->LocalEulerAngles().y, 90.0f, 0.5f);
    // Closing ignores the side of the user: from the left the target goes back to 0 and not to
    // -90. The side counts again at the next opening.
    swing->Interact(left->GetTransform());
    EXPECT_FALSE(swing->IsOpen());
    EXPECT_FLOAT_EQ(swing->TargetRotation().y, 0.0f);
    swing->Interact(left->GetTransform());
    EXPECT_FLOAT_EQ(swing->TargetRotation().y, -90.0f) << "+openRotation from the left side";
}

TEST_F(PickableTest, APickupWithASoundPlaysItOnceOnTheUsersInteractionPlayer) {
    // Put in place before any pickup is used, so that the one-shot sounds are recorded and can be
    // counted.
    Engine::NullAudioBackend& sounds = Engine::Audio::UseNullBackend();
    auto* source = scanner->InteractAudio().Source();
    ASSERT_NE(source, nullptr) << "the player's source is set up before the first frame";
    EXPECT_EQ(source->Owner(), user);
    Pickable* silent = Spawn(R"({"name": "Plain", "components": [{"type": "Pickable", "pickableType": 1,
        "ammoProfile": "Templates/Test/RifleAmmo"}]})");
    // A pickup without a sound goes first, so that the single record found later can be credited
    // to the second box.
    silent->Interact(scanner);
    EXPECT_TRUE(sounds.Records(Engine::AudioRecordKind::OneShot).empty());
    Pickable* box = Spawn(R"({"name": "Box", "components": [{"type": "Pickable", "pickableType": 1,
        "ammoProfile": "Templates/Test/RifleAmmo", "interactSound": "Presets/AudioProfiles/HitTick"}]})");
    box->Interact(scanner);
    const auto played = sounds.Records(Engine::AudioRecordKind::OneShot, "HitMarker");
    ASSERT_EQ(played.size(), 1u) << sounds.Describe();
    // The sound comes from the character. The box is removed as soon as it is used, and a source
    // of its own would go with it.
    EXPECT_EQ(played[0].source, "Character");
}

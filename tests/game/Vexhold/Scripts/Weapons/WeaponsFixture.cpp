/*
 * Builds a match in which the player holds one known gun and bots wait out of the way. SetUp puts
 * the bot's body, the ammunition and the preset under fixed resource paths; StartMatch adds the
 * player's body and the gun, builds the level from them, clears the bots off the field and swaps
 * the player's items for the gun. A test therefore changes the preset or the templates between the
 * two calls. The accessors start from the body in its slot on each call, so they give null or 0
 * once that body is gone.
 */
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"

// Lets the player's JSON below create this component by its type name.
ENGINE_COMPONENT(RecordingController)

using Quenra::Vexhold::Firearm;

// Makes this recorder the body's character controller, so speed requests that go through the
// CharacterManager end up here. Without a manager on the same object it does nothing.
void RecordingController::OnCreate() {
    auto* hub = Owner()->GetComponent<Quenra::Vexhold::CharacterManager>();
    if (hub == nullptr) return;
    hub->character = Quenra::Vexhold::InterfaceRef<Quenra::Vexhold::ICharacterController>(this);
    if (auto* inventory = Owner()->GetComponentInChildren<Quenra::Vexhold::Inventory>()) {
        // The inventory sits on a child object and is handed the manager from here.
        inventory->SetCharacterManager(hub);
    }
}

// Only the latest speeds are kept; the counter lets a test tell a repeated request with equal
// values from no request at all.
void RecordingController::SetSpeed(float walk, float run, float tacticalSprint) {
    walkSpeed = walk;
    runSpeed = run;
    sprintSpeed = tacticalSprint;
    ++speedCalls;
}

namespace {

// The root carries the health but no collider, so a shot can only land on a part. The head spans y
// 1.25 to 1.75 and the torso 0.55 to 1.25, so a level shot at 1.5 meets the head and counts twice:
// 20 damage takes 40 health.
std::string BotNode() {
    return R"({"name": "Bot", "active": false, "components": [
        {"type": "Actor", "actorName": "Bot"},
        {"type": "HealthSystem", "healthType": 0, "health": 100}],
      "children": [
        {"name": "Head", "layer": 10, "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 0}},
         "components": [{"type": "BoxCollider", "size": {"x": 0.5, "y": 0.5, "z": 0.5}},
                        {"type": "HealthGroup", "bone": 10, "damageMultipler": 2}]},
        {"name": "Torso", "layer": 10, "transform": {"localPosition": {"x": 0, "y": 0.9, "z": 0}},
         "components": [{"type": "BoxCollider", "size": {"x": 0.6, "y": 0.7, "z": 0.4}},
                        {"type": "HealthGroup", "bone": 8, "damageMultipler": 1}]}]})";
}

// A negative pool leaves the ammo field out altogether, which is not the same as 0, a pool that
// exists but is empty. The path in the text must match kAmmoPath, and dropLocation refers to the
// child with id 3.
std::string PlayerNode(int pool) {
    const std::string pools = pool < 0 ? ""
                                       : R"(, "ammo": [{"data": "Presets/Test/RifleAmmo", "amount": )" +
                                             std::to_string(pool) + "}]";
    return R"({"name": "Player", "active": false, "components": [
        {"type": "Actor", "actorName": "Player"},
        {"type": "HealthSystem", "healthType": 0, "health": 100},
        {"type": "CharacterManager"},
        {"type": "CharacterInput"},
        {"type": "CameraManager"},
        {"type": "RecordingController"},
        {"type": "CapsuleMover", "center": {"x": 0, "y": 1, "z": 0}, "radius": 0.4, "height": 2}],
      "children": [{"name": "Listener", "components": [{"type": "AudioFiltersManager", "LowPass": true}]},
                   {"id": 2, "name": "WeaponHolder",
                    "components": [{"type": "Inventory", "maxSlots": 3, "dropLocation": 3)" +
           pools + R"(}],
                    "children": [{"id": 3, "name": "DropLocation"}]}]})";
}

}  // namespace

void WeaponTest::SetUp() {
    // A fresh world has no bodies: drop entries a test elsewhere left in the registry (never read here).
    while (!Morvent::Objects<Quenra::Vexhold::Actor>::GetList().empty()) {
        // Takes the front entry on each pass and asks for the list again, so nothing iterates over
        // a list that is changing.
        Morvent::Objects<Quenra::Vexhold::Actor>::Remove(
            Morvent::Objects<Quenra::Vexhold::Actor>::GetList().front());
    }
    BodyTest::SetUp();
    Template(BotNode(), kBotBody);
    ammo = std::make_shared<Quenra::Vexhold::AmmoProfileData>("Rifle");
    // The same object goes under the path and into the preset's ammoType, so the player's pool,
    // which names the path, and the gun agree on the type.
    Engine::Resources::Put(kAmmoPath, ammo);
    putPaths.emplace_back(kAmmoPath);
    preset = std::make_shared<Quenra::Vexhold::FirearmData>();
    preset->Name = "TestRifle";
    preset->fireRate = 600.0f;
    preset->damage = 100.0f;
    preset->range = 100.0f;
    preset->reserve = 30;
    preset->ammoType = ammo;
    // The fixture keeps its own pointer to the preset, through which tests adjust its fields
    // before StartMatch.
    Engine::Resources::Put(kPresetPath, preset);
    putPaths.emplace_back(kPresetPath);
    Record().WeaponsData().selectedWeapon = 1;
}

void WeaponTest::TearDown() {
    // The current gamepad is unset before it is freed, or the engine would be left with a pointer
    // to a dead object.
    Engine::Gamepad::SetCurrent(nullptr);
    gamepad.reset();
    BodyTest::TearDown();
    // Cleared last, because the cards manager was given raw pointers to these cards and may use
    // them until the world is torn down.
    cards.clear();
}

void WeaponTest::StartMatch(int pool, const std::string& gunComponents, const std::string& gunChildren,
                            const std::string& firearmFields) {
    // Both templates are registered before BuildLevel, which creates the player from kPlayerBody.
    Template(PlayerNode(pool), kPlayerBody);
    // The muzzle takes id 2, so children added through gunChildren need other ids. firearmFields
    // lands inside the Firearm's own braces, gunComponents after the last component.
    const std::shared_ptr<Engine::ObjectTemplate> gun = Template(R"({"name": "Gun", "components": [
                   {"type": "Firearm", "preset": "Presets/Test/TestRifle", "_muzzle": 2)" +
                                                                     firearmFields + R"(},
                   {"type": "ItemInput"},
                   {"type": "FirearmAttachmentsManager"})" + gunComponents +
                                                                     R"(],
                 "children": [{"id": 2, "name": "Muzzle", "transform": {"localPosition": {"x": 0, "y": 1.5, "z": 0}}})" +
                                                                     gunChildren + "]}",
                                                                 kGunPath);
    BuildLevel();
    Frames(2);
    ASSERT_NE(Body(0), nullptr);
    // Bots 1 to 9 go to x 1010 to 1090 at z -500, ten apart, so none is on the gun's line along +z
    // or inside another. Empty slots are skipped.
    for (int i = 1; i < 10; ++i) {
        if (Body(i) != nullptr)
            PlaceAt(Body(i)->Owner(), {1000.0f + 10.0f * static_cast<float>(i), 0.0f, -500.0f});
    }
    PlaceAt(Body(0)->Owner(), Engine::Vector3::Zero());
    // The player carries the test gun alone, whatever the shop's weapons are.
    Quenra::Vexhold::Inventory* inventory = Body(0)->GetInventory();
    ASSERT_NE(inventory, nullptr);
    // Index 0 is taken each time because the rest move up after a removal. An item leaves the
    // inventory before its object is destroyed, so no slot refers to a destroyed object.
    while (inventory->ItemCount() > 0) {
        Quenra::Vexhold::Item* item = inventory->FindItem(0);
        inventory->RemoveItem(item);
        if (item != nullptr) world->Destroy(item->Owner());
    }
    inventory->CreateAndAddItem(gun);
    // The inventory was just emptied, so the gun is in slot 0, where Gun() looks for it.
    inventory->Switch(0);
    Frames(2);
    ASSERT_NE(Gun(), nullptr) << "the player's inventory holds the test gun";
}

// Each link may be missing, for example after a test has destroyed the player's body, and any gap
// gives null.
Firearm* WeaponTest::Gun() const {
    Quenra::Vexhold::Actor* player = Body(0);
    Quenra::Vexhold::Inventory* inventory = player != nullptr ? player->GetInventory() : nullptr;
    Quenra::Vexhold::Item* item = inventory != nullptr ? inventory->FindItem(0) : nullptr;
    return item != nullptr ? item->GetFirearm() : nullptr;
}

RecordingController* WeaponTest::Controller() const {
    return Body(0) != nullptr ? Body(0)->Owner()->GetComponent<RecordingController>() : nullptr;
}

// Clearing the rotation makes the body face +z. The sync lets a shot fired before the next frame
// meet the colliders at the new position.
void WeaponTest::PlaceAt(Engine::SceneObject* object, const Engine::Vector3& position) {
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(Engine::Quaternion::Identity());
    SyncPhysics();
}

void WeaponTest::PlaceBot(int slot, const Engine::Vector3& position) {
    ASSERT_NE(Body(slot), nullptr);
    PlaceAt(Body(slot)->Owner(), position);
}

void WeaponTest::SyncPhysics() {
    world->GetSystem<Engine::PhysicsWorld>().SyncTransforms();
}

float WeaponTest::BotHealth(int slot) const {
    const Quenra::Vexhold::HealthSystem* health = Health(slot);
    return health != nullptr ? health->GetHealth() : 0.0f;
}

void WeaponTest::UseCard(Morvent::Cards::ECardType type, float value) {
    auto card = std::make_unique<Morvent::Cards::CardConfig>();
    card->type = type;
    card->value = value;
    card->duration = 1.0f;
    // Each card has its own allocation, so its address stays the same when the vector grows; the
    // lists passed on hold plain pointers.
    cards.push_back(std::move(card));
    Morvent::Cards::CardsManager::Cards active;
    // The full list is sent each time: after cards A and B, the second call passes both, so A is
    // activated twice.
    for (const auto& held : cards) active.push_back(held.get());
    // UseCards makes the list team 1's cards and raises CardActivated for each of them again.
    Morvent::Global::CardsManager().UseCards(Morvent::Matchmaking::EMatchMemberTeam::Team1, active);
}

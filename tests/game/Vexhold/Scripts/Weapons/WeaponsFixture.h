#pragma once
// A map-like world for the weapons: the bodies' fixture with the player holding a test gun alone, bots with a
// head and a torso part on the hitbox layer, an ammunition pool in the player's inventory, and helpers to
// place bodies, fire, hold cards and install a recording gamepad.
//
// The player's body has a capsule mover (radius 0.4, 2 high) and a listener with audio filters. After
// StartMatch the player stands at the origin facing +z with the gun's muzzle at eye height (1.5);
// every bot stands far away until PlaceBot puts it somewhere. A bot at (0, 0, z) is hit in the head by a
// straight shot at distance z - 0.25.

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmData.h"
#include "engine/core/Component.h"
#include "engine/input/Gamepad.h"
#include "engine/math/Vector3.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

// The player's movement controller in these tests: it records the speeds the gun asks for.
class RecordingController : public Engine::Component, public Quenra::Vexhold::ICharacterController {
public:
    void SetSpeed(float walk, float run, float tacticalSprint) override;
    void ResetSpeed() override { ++resets; }
    float TacticalSprintAmount() const override { return 0.0f; }

    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    float sprintSpeed = 0.0f;
    int speedCalls = 0;
    int resets = 0;

protected:
    void OnCreate() override;
};

// A gamepad whose motor speeds the tests read.
class TestGamepad : public Engine::Gamepad {};

class WeaponTest : public BodyTest {
protected:
    static constexpr const char* kGunPath = "Templates/Test/Gun";
    static constexpr const char* kPresetPath = "Presets/Test/TestRifle";
    static constexpr const char* kAmmoPath = "Presets/Test/RifleAmmo";
    static constexpr int kHitboxLayer = 10;
    static constexpr float kHeadOffset = 0.25f;  // from a bot's position to the front of its head, along z

    void SetUp() override;
    void TearDown() override;

    // Builds the level with the player holding the test gun and a pool of `pool` rounds of the preset's
    // ammunition (none when negative), then runs until the gun has had its first frame. The fragments, each
    // starting with a comma, add components and children to the gun and fields to its Firearm.
    void StartMatch(int pool = 90, const std::string& gunComponents = "", const std::string& gunChildren = "",
                    const std::string& firearmFields = "");
    Quenra::Vexhold::Firearm* Gun() const;
    RecordingController* Controller() const;
    void PlaceBot(int slot, const Engine::Vector3& position);
    void PlaceAt(Engine::SceneObject* object, const Engine::Vector3& position);
    void SyncPhysics();
    // The bot's health, 0 when it has none.
    float BotHealth(int slot) const;
    // Holds a card of `type` for team 1 for the rest of the test: team 1's cards become every card held so
    // far, each raising CardActivated again.
    void UseCard(Morvent::Cards::ECardType type, float value);
    // Runs frames until `seconds` of game time have passed (rounded to whole frames).
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::shared_ptr<Quenra::Vexhold::FirearmData> preset;
    std::shared_ptr<Quenra::Vexhold::AmmoProfileData> ammo;
    std::vector<std::unique_ptr<Morvent::Cards::CardConfig>> cards;
    std::unique_ptr<TestGamepad> gamepad;
};

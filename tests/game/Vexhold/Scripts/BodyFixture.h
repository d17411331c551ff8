#pragma once
// A map-like world per test for the bodies: a progress record of its own, the authored configuration,
// talent totals set per test, test templates put at resource paths, and a level of roster slots with spawn
// points built from JSON. Bodies are spawned the way a map does it: members bound, slots started, bodies
// created inactive and activated.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/Talents/ETalentType.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Inventory/Weapon.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/ObjectTemplate.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

// The movement controller of the player's test body: the only thing the bodies ask of it is that it
// exists. Like the real controller it hands its hub to the inventory when it is created.
class TestMovementController : public Engine::Component, public Quenra::Vexhold::ICharacterController {
protected:
    void OnCreate() override;
};

// A carried weapon of the tests: named and given its drop replacement when created, as the concrete
// weapons do.
class TestWeapon : public Quenra::Vexhold::Weapon {
public:
    template <class V>
    void Fields(V& v) {
        v("itemName", itemName);
        v("replacement", replacement);
    }

protected:
    void OnCreate() override { Setup(itemName, replacement, nullptr); }

private:
    std::string itemName;
    std::shared_ptr<Engine::ObjectTemplate> replacement;
};

class BodyTest : public ProgressRecordTest {
protected:
    static constexpr const char* kBotBody = "Templates/Test/BotBody";
    static constexpr const char* kPlayerBody = "Templates/Test/PlayerBody";

    void SetUp() override;
    void TearDown() override;
    void Frames(int n) { world->RunFrames(n); }

    // A template from an object node written as JSON; put at `path` when one is given.
    std::shared_ptr<Engine::ObjectTemplate> Template(const std::string& nodeJson,
                                                     const std::string& path = "");
    // Talent totals: one bought node per entry, worth `total`.
    void UseTalents(const std::vector<std::pair<Morvent::Talents::ETalentType, float>>& totals);

    // Body templates: a humanoid bot and the player (hub, movement controller, weapon holder with an
    // inventory and a drop location).
    static std::string BotBodyNode(float health = 100.0f);
    static std::string PlayerBodyNode(float health = 100.0f, const std::string& inventoryExtra = "");

    // A level of `slots` (team ids 0..4 -> 0, 5..9 -> 1 when ten) with `pointsPerSide` spawn points per side
    // at x = team * 100 + 3 * i. Slot 0 uses `slot0Template`, the others the bot body. Members are created
    // and bound at once (slot i gets member i and index i mod 5); the slots spawn at the next frame.
    void BuildLevel(int slots = 10, int pointsPerSide = 5, const std::string& slot0Template = kPlayerBody,
                    const std::string& slot0Extra = "");

    Quenra::Vexhold::ActorManager* Slot(int i) const { return slots.at(static_cast<std::size_t>(i)); }
    Quenra::Vexhold::Actor* Body(int i) const { return Slot(i)->GetActor(); }
    Quenra::Vexhold::HealthSystem* Health(int i) const;
    Morvent::Matchmaking::MatchMemberInfo& Member(int i) const {
        return *members.at(static_cast<std::size_t>(i));
    }

    std::unique_ptr<Engine::World> world;
    Engine::Scene* boot = nullptr;
    Engine::SceneObject* level = nullptr;
    std::vector<Quenra::Vexhold::ActorManager*> slots;
    std::vector<std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo>> members;
    std::vector<std::string> putPaths;
};

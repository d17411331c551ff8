// Roster slots: bodies spawned at their team's points before the slot's first frame, the team panels, the
// names, the slot's current body, respawns that replace the body, kill credit through the slot, and the
// shop weapon put at the head of the player's default weapons once per match.

#include "_Project/Scripts/Actors/ActorManager.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Morvent::EventBus;
using Morvent::Matchmaking::EMatchMemberTeam;
using Quenra::Vexhold::Actor;

// Both recorders exist before BuildLevel, so events raised while the level is made are counted
// along with those of the first frame.
TEST_F(BodyTest, EverySlotSpawnsItsBodyAtAPointOfItsTeamBeforeItsFirstFrame) {
    EventRecorder<EMatchMemberTeam, int, float> panels(EventBus::UpdateTeamPanel);
    EventRecorder<> playerSpawned(EventBus::PlayerSpawned);
    BuildLevel();
    Frames(1);

    // The x coordinate stands in for the whole point: a set reaches size five only when no two
    // slots of that side share one.
    std::set<float> team0;
    std::set<float> team1;
    for (int i = 0; i < 10; ++i) {
        Actor* body = Body(i);
        ASSERT_NE(body, nullptr) << "slot " << i << " knows its body once the body has started";
        EXPECT_EQ(body->GetActorManager(), Slot(i));
        EXPECT_EQ(body->GetTransform()->Parent(), Slot(i)->GetTransform())
            << "the body is a child of its slot";
        EXPECT_EQ(body->TeamID(), i < 5 ? 0 : 1);
        EXPECT_EQ(body->ActorName(), "Member" + std::to_string(i)) << "randomizeName gives the member's name";
        const float x = body->GetTransform()->Position().x;
        (i < 5 ? team0 : team1).insert(x);
        // Two truths are compared, so slot 2 must stand below 100 and slot 7 at 100 or beyond; a
        // swap of sides fails for both.
        EXPECT_EQ(x < 100.0f, i < 5) << "slot " << i << " spawned on its own side";
    }
    EXPECT_EQ(team0.size(), 5u) << "five slots of a side use each of its five points once";
    EXPECT_EQ(team1.size(), 5u);

    ASSERT_EQ(panels.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        // The calls must come in slot order too. Slot 7, for example, gives Team2, panel index 7 %
        // 5 = 2 and the value 1.0.
        EXPECT_EQ(panels.calls[static_cast<std::size_t>(i)],
                  std::make_tuple(i < 5 ? EMatchMemberTeam::Team1 : EMatchMemberTeam::Team2, i % 5, 1.0f));
    }
    EXPECT_EQ(playerSpawned.Count(), 1) << "only the player's body announces itself";
    EXPECT_TRUE(Body(0)->IsLocallyMine());
    EXPECT_FALSE(Body(1)->IsLocallyMine());
}

TEST_F(BodyTest, RespawnReplacesTheBodyWithAFreshOneAndKeepsTheSlotCounters) {
    BuildLevel();
    Frames(1);
    Actor* old = Body(6);
    // The ref tells whether the old body is marked or gone; after the respawn the raw pointer
    // serves only as an address to compare.
    Engine::Ref<Actor> oldRef(old);
    Health(6)->Damage(30.0f, Body(0));
    Slot(6)->AddSlotDeath();
    // 100 - 30 leaves 70 before the respawn, so the 100 found later shows that the damage was not
    // carried over.
    ASSERT_FLOAT_EQ(Health(6)->GetHealth(), 70.0f);

    Slot(6)->Respwan();
    EXPECT_TRUE(oldRef.IsMarked()) << "the old body is destroyed at once";
    // Marking is immediate but removal takes until the frame has run, so the empty ref and the
    // child count are checked after it.
    Frames(1);
    EXPECT_TRUE(oldRef.IsEmpty());
    Actor* fresh = Body(6);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_FLOAT_EQ(Health(6)->GetHealth(), 100.0f) << "the new body starts at full health";
    EXPECT_GE(fresh->GetTransform()->Position().x, 100.0f);
    EXPECT_EQ(Slot(6)->Deaths(), 1) << "slot counters run over the whole match";
    EXPECT_EQ(Slot(6)->GetTransform()->ChildCount(), 1) << "only the fresh body stays under the slot";
}

TEST_F(BodyTest, AKillCreditedThroughTheSlotCountsOnTheMemberAndRaisesKillAddedWithTheBody) {
    EventRecorder<Actor*> added(EventBus::KillAdded);
    BuildLevel();
    Frames(1);

    // A bot's kill, credited by the bot code: the member counts it, the slot's own kills do not.
    Slot(3)->AddKill();
    EXPECT_EQ(Member(3).Kill, 1);
    EXPECT_EQ(Slot(3)->Kills(), 0);
    // A weapon's kill through the body: both.
    Body(0)->OnKill()(Body(7), nullptr);
    // OnKill() yields a callable that credits the member as AddKill does, but also raises the
    // slot's own count, which AddKill leaves at 0.
    EXPECT_EQ(Member(0).Kill, 1);
    EXPECT_EQ(Slot(0)->Kills(), 1);
    ASSERT_EQ(added.Count(), 2);
    // KillAdded carries the body of the slot that made the kill; Body(7), passed to the callable,
    // appears in neither call.
    EXPECT_EQ(std::get<0>(added.calls[0]), Body(3));
    EXPECT_EQ(std::get<0>(added.calls[1]), Body(0));
}

TEST_F(BodyTest, ThePlayersSlotPutsTheShopWeaponFirstOncePerMatch) {
    auto weapon =
        Template(R"({"name": "ShopGun", "components": [{"type": "TestWeapon", "itemName": "ShopGun"}]})",
                 "Templates/Weapons/ServiceRifle");
    auto sidearm =
        Template(R"({"name": "Sidearm", "components": [{"type": "TestWeapon", "itemName": "Sidearm"}]})",
                 "Templates/Test/Sidearm");
    // The choice and both templates are in place before BuildLevel, so the slot finds them
    // whenever it reads them.
    Record().WeaponsData().selectedWeapon = 1;
    BuildLevel(10, 5, kPlayerBody, R"(, "defaultItems": ["Templates/Test/Sidearm"])");
    Frames(1);

    // One authored item plus the shop weapon makes two, with the shop weapon in front.
    ASSERT_EQ(Slot(0)->DefaultItems().size(), 2u);
    EXPECT_EQ(Slot(0)->DefaultItems()[0], weapon);
    EXPECT_EQ(Slot(0)->DefaultItems()[1], sidearm);
    EXPECT_TRUE(Slot(3)->DefaultItems().empty()) << "a bot slot's list is never changed";

    Slot(0)->Respwan();
    // A second insertion for the new body would make the size three.
    Frames(2);
    EXPECT_EQ(Slot(0)->DefaultItems().size(), 2u) << "later bodies of the match carry the same list";
}

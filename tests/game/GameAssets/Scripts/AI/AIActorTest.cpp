// The bot brain on bodies spawned by real roster slots, with a bots' tuning of the test's own: the profile
// and ultra roll per team, the team materials and the roster skin; perception (range edge, cone edge, a
// wall, another body in the way); firing with its accuracy, damage ranges and fire-rate gate; the delayed
// reaction to hits; forced pursuit after the player's death and for a team-2 side down to two; the cards
// at activation; the death; idle until the round starts.

#include "GameAssets/Scripts/AI/AIActor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AIParameters.h"
#include "AnimatorIK.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/game/GameAssets/Scripts/Audio/AudioFixture.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Morvent::AIParameters;
using Morvent::EventBus;
using Morvent::AI::AIActor;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;
using Quenra::Vexhold::Actor;

namespace {

// One profile (level 0) and an ultra profile told apart by their detect ranges.
constexpr const char* kTuning = R"({
    "speedMultiplier": 4, "sightRange": 0.5, "fireRate": 0.1,
    "profiles": [{"detectRange": 20, "pursuitTime": 1, "visionTimeToPursuit": 0, "damageTimeToPursuit": 0.5,
                  "accuracy": 0.5, "accuracyToAI": 0.25, "damage": {"x": 2, "y": 4},
                  "damageToAI": {"x": 10, "y": 20}, "team1UltraChance": 0, "team2UltraChance": 0}],
    "ultraProfile": {"detectRange": 45, "pursuitTime": 1, "visionTimeToPursuit": 0, "damageTimeToPursuit": 0.5,
                     "accuracy": 1, "accuracyToAI": 1, "damage": {"x": 6, "y": 9}, "damageToAI": {"x": 6, "y": 9},
                     "team1UltraChance": 0, "team2UltraChance": 0},
    "enemyDamageBonusChance": 0.5, "enemyDamageBonusMultiplier": 1.5})";

// A bot: root capsule at the body's centre (0.9 above the feet), the eye 0.7 above it, a head, a weapon
// with a gun renderer, hand IK, an outline that starts off, and three skins.
constexpr const char* kBot = R"({"id": 1, "name": "Bot", "active": false, "layer": 9, "components": [
    {"type": "Actor", "actorName": "Bot", "pivot": 1},
    {"type": "HealthSystem", "healthType": 0, "health": 100},
    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8},
    {"type": "NavMeshAgent", "baseOffset": 0.9, "stoppingDistance": 0.1},
    {"type": "Outline", "enabled": false},
    {"type": "AIActor", "mesh": 10, "team1Materials": ["Tests/Materials/Blue"],
     "team2Materials": ["Tests/Materials/Red"], "viewPoint": 3, "head": 4, "cameraPivot": 5, "weaponObject": 6,
     "animatorIK": 6, "skins": [7, 8, 9], "aimPoints": [4], "targetGunMaterial": "Tests/Materials/Gun",
     "goldGunMaterial": "Tests/Materials/Gold"}],
  "children": [
    {"id": 10, "name": "Body", "components": [{"type": "SkinnedMeshRenderer", "materials": ["Tests/Materials/Grey"]}]},
    {"id": 3, "name": "Eye", "transform": {"localPosition": {"x": 0, "y": 0.7, "z": 0}}},
    {"id": 4, "name": "Head", "transform": {"localPosition": {"x": 0, "y": 0.85, "z": 0}}},
    {"id": 5, "name": "CameraPivot"},
    {"id": 6, "name": "Weapon", "components": [{"type": "AnimatorIK"},
        {"type": "MeshRenderer", "materials": ["Tests/Materials/Gun"]}]},
    {"id": 7, "name": "Skin0", "components": [{"type": "SkinnedMeshRenderer", "materials": ["Tests/Materials/Skin"]}]},
    {"id": 8, "name": "Skin1", "components": [{"type": "SkinnedMeshRenderer", "materials": ["Tests/Materials/Skin"]}]},
    {"id": 9, "name": "Skin2", "components": [{"type": "SkinnedMeshRenderer", "materials": ["Tests/Materials/Skin"]}]}]})";

// The player: a capsule mover's stand-in on the root, which is the player's view point.
constexpr const char* kPlayer = R"({"name": "Player", "active": false, "layer": 9, "components": [
    {"type": "Actor", "actorName": "Player"}, {"type": "HealthSystem", "healthType": 0, "health": 100},
    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8},
    {"type": "CharacterManager"}, {"type": "CharacterInput"}, {"type": "TestMovementController"}],
  "children": [{"id": 2, "name": "WeaponHolder", "components": [{"type": "Inventory", "maxSlots": 3}]}]})";

// Parking ground for the bodies: about 1414 m from the origin, where the tests stage their scenes,
// and so far outside both detect ranges of the tuning, 20 and 45.
constexpr float kFar = 1000.0f;

}  // namespace

// Shared ground of the bot tests. SetUp registers materials, tuning and body templates under their
// paths; a test may then swap the tuning, calls Spawn, and moves the few slots it needs to the
// origin with Place. Slot 0 is the player, slots 1 to 4 are team 1 bots and slots 5 to 9 are team
// 2 bots, which is why loops over bots start at 1 and split at 5.
class AIActorTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // The names match the material paths written in kBot, and the paths are remembered so that
        // TearDown can clear the same entries.
        for (const char* name : {"Blue", "Red", "Grey", "Skin", "Gun", "Gold"}) {
            auto material = std::make_shared<Engine::Material>();
            material->SetMainColor(Engine::Color(0.5f, 0.4f, 0.3f, 1.0f));
            Engine::Resources::Put(std::string("Tests/Materials/") + name, material);
            materials.push_back(std::string("Tests/Materials/") + name);
        }
        UseTuning(kTuning);
        Template(kBot, kBotBody);
        Template(kPlayer, kPlayerBody);
    }
    void TearDown() override {
        BodyTest::TearDown();
        for (const std::string& path : materials) Engine::Resources::Put(path, nullptr);
        // The tuning goes both from the resources and from the cached instance; with either left
        // behind, the next test could read this test's numbers.
        Engine::Resources::Put(AIParameters::ResourcePath(), nullptr);
        AIParameters::ReleaseInstance();
    }

    // Swaps the tuning in two steps: the new object is put under the resource path, then the
    // cached instance is dropped so the next reader picks the new one up. Call it before Spawn,
    // since bots take their profile and speed at creation. JSON that does not parse ends the
    // function before the Put, leaving the earlier tuning in place.
    void UseTuning(const std::string& json) {
        auto tuning = std::make_shared<AIParameters>();
        ASSERT_TRUE(Engine::FromJsonText(json, *tuning).ok) << json;
        Engine::Resources::Put(AIParameters::ResourcePath(), tuning);
        AIParameters::ReleaseInstance();
    }

    // Ten bodies spawned; every one parked far apart, out of each other's reach.
    void Spawn() {
        BuildLevel();
        // The avatar index is written before the first frame runs. Slots 0 to 9 get 0, 1, 2, 0 and
        // so on, so slot 4 is to show Skin1.
        for (int i = 0; i < 10; ++i) Members()[static_cast<std::size_t>(i)]->AvatarIndex = i % 3;
        Frames(1);
        // Slot 3 lands at (1300, 0, 1000). Neighbours are 100 m apart, more than the longest
        // detect range of 45, and with yaw 0 they look along +z while the row runs along x.
        for (int i = 0; i < 10; ++i) Place(i, {kFar + 100.0f * static_cast<float>(i), 0.0f, kFar}, 0.0f);
    }
    std::vector<std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo>>& Members() { return members; }
    // Puts slot i's body at `position` facing `yaw` degrees about the vertical (0: +z).
    void Place(int i, const Engine::Vector3& position, float yaw) {
        Body(i)->GetTransform()->SetPosition(position);
        Body(i)->GetTransform()->SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        // Tests ask sight questions right after placing, with no frame in between, so the
        // colliders must be brought to the new transforms here. Otherwise a ray would still meet
        // the body at its old place.
        world->GetSystem<Engine::PhysicsWorld>().SyncTransforms();
    }
    // Gives null for slot 0, whose body carries no bot controller.
    AIActor* Bot(int i) const { return Body(i)->AI(); }
    // Builds the wall from a JSON node like the bodies, on layer 8 where the bodies are on 9. The
    // centre and size are written into the text with six decimals.
    Engine::SceneObject* AddWall(const Engine::Vector3& centre, const Engine::Vector3& size) {
        const std::string node = R"({"name": "Wall", "layer": 8, "transform": {"localPosition": {"x": )" +
                                 std::to_string(centre.x) + R"(, "y": )" + std::to_string(centre.y) +
                                 R"(, "z": )" + std::to_string(centre.z) +
                                 R"(}}, "components": [{"type": "BoxCollider", "size": {"x": )" +
                                 std::to_string(size.x) + R"(, "y": )" + std::to_string(size.y) +
                                 R"(, "z": )" + std::to_string(size.z) + "}}]}";
        Engine::SceneObject* wall = Engine::Instantiate(Template(node));
        // Lets a sight ray cast in the same frame meet the new wall.
        world->GetSystem<Engine::PhysicsWorld>().SyncTransforms();
        return wall;
    }
    // A card of `type` with value `v` (and duration `d`) activated for `team`.
    void Activate(EMatchMemberTeam team, ECardType type, float v, float d = 0.0f) {
        auto card = std::make_shared<CardConfig>();
        SetField(*card, "type", type);
        SetField(*card, "value", v);
        SetField(*card, "duration", d);
        // UseCards is handed a raw pointer, so the fixture keeps the card alive for the rest of
        // the test. Without this the card would be gone when Activate returns, while a timed
        // effect may still run.
        cards.push_back(card);
        Morvent::Global::CardsManager().UseCards(team, {card.get()});
    }

    std::vector<std::string> materials;
    std::vector<std::shared_ptr<CardConfig>> cards;
};

// ---- Creation --------------------------------------------------------------------------------------

TEST_F(AIActorTest, EveryBotTakesItsLevelsProfileItsTeamsMaterialsItsRosterSkinAndTheConfiguredSpeed) {
    Spawn();
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        AIActor* bot = Bot(i);
        ASSERT_NE(bot, nullptr);
        EXPECT_FLOAT_EQ(bot->Profile().DetectRange(), 20.0f) << "level 0, no ultra chance";
        const auto* mesh = Body(i)->Owner()->FindChild("Body")->GetComponent<Engine::SkinnedMeshRenderer>();
        // Compares the material pointers, so the mesh must carry the very material registered
        // under the path. The prefab starts with Grey, which means a bot that was never dressed
        // fails for both teams.
        EXPECT_EQ(mesh->SharedMaterial(), Engine::Resources::Load<Engine::Material>(
                                              i < 5 ? "Tests/Materials/Blue" : "Tests/Materials/Red"));
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(Body(i)->Owner()->FindChild("Skin" + std::to_string(s))->IsActive(), s == i % 3)
                << "exactly the member's avatar skin is shown";
        }
        // The tuning's speedMultiplier of 4 shows up directly as the agent's speed; the card tests
        // below measure their changes against this 4.
        EXPECT_FLOAT_EQ(bot->NavAgent()->speed, 4.0f);
        EXPECT_FALSE(bot->CanMove()) << "idle until the round starts";
    }
    EXPECT_EQ(Body(0)->AI(), nullptr) << "the player's body has no bot controller";
}

// The chances are 0 or 1 so that the roll is certain and needs no scripted draws.
struct UltraCase {
    const char* name;
    float team1Chance;
    float team2Chance;
};

class AIActorUltra : public AIActorTest, public ::testing::WithParamInterface<UltraCase> {};

TEST_P(AIActorUltra, TheUltraProfileIsRolledWithTheChanceOfTheBotsOwnTeam) {
    std::string tuning = kTuning;
    // The closing "}]," belongs to the end of the profiles array, so the search finds the level
    // profile's pair and not the same pair inside ultraProfile, which ends in "},". Should the
    // tuning text change and the pattern vanish, find returns npos and replace throws, so the test
    // cannot pass on unchanged chances.
    const std::string from = R"("team1UltraChance": 0, "team2UltraChance": 0}],)";
    tuning.replace(tuning.find(from), from.size(),
                   R"("team1UltraChance": )" + std::to_string(GetParam().team1Chance) +
                       R"(, "team2UltraChance": )" + std::to_string(GetParam().team2Chance) + "}],");
    UseTuning(tuning);
    Spawn();
    for (int i = 1; i < 10; ++i) {
        const float chance = i < 5 ? GetParam().team1Chance : GetParam().team2Chance;
        // The detect range tells which profile was taken: 45 is the ultra profile, 20 the level's
        // own.
        EXPECT_FLOAT_EQ(Bot(i)->Profile().DetectRange(), chance > 0.5f ? 45.0f : 20.0f) << "slot " << i;
    }
}

// The two rows mirror each other, so a bot that rolled with the other team's chance would fail in
// both.
INSTANTIATE_TEST_SUITE_P(Chances, AIActorUltra,
                         ::testing::Values(UltraCase{"TeamOneAlways", 1.0f, 0.0f},
                                           UltraCase{"TeamTwoAlways", 0.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<UltraCase>& row) {
                             return std::string(row.param.name);
                         });

// ---- Perception ------------------------------------------------------------------------------------

struct SightCase {
    const char* name;
    Engine::Vector3 enemy;  // the enemy's place; the bot stands at the origin facing +z
    bool wall;              // a wall across the line at z = 5
    int blocker;            // -1, or the slot of a body standing at (0, 0, 5)
    // The three expectations concern the enemy in slot 2, not the blocker, and are checked apart
    // from each other: an enemy beyond the range can still be in the cone and in sight.
    bool inRange;
    bool inCone;
    bool inSight;
};

class AIActorSight : public AIActorTest, public ::testing::WithParamInterface<SightCase> {};

// Asks the three single questions first and then DetectEnemyInVision, which must find the enemy
// just when the three answers are all yes, unless a nearer enemy stands in between.
TEST_P(AIActorSight, RangeConeAndTheSightRayDecideWhatABotDetects) {
    const SightCase& c = GetParam();
    Spawn();
    Place(6, {}, 0.0f);  // the watching bot, team 2
    Place(2, c.enemy, 180.0f);
    if (c.blocker >= 0) Place(c.blocker, {0.0f, 0.0f, 5.0f}, 0.0f);
    if (c.wall) AddWall({0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.2f});
    AIActor* bot = Bot(6);
    // The range edge itself counts: 20 m is detected, 20.01 m is not.
    EXPECT_EQ(bot->IsActorInDetectionRange(*Body(2)), c.inRange);
    // The cosine of the angle to the enemy is held against sightRange 0.5, which is 60 degrees. At
    // z = 5 the edge lies at x = 5 * tan 60 = 8.66, so 8.57 is inside and 8.75 outside. Height
    // counts too: for (0, 12, 5) the cosine is 5 / 13 = 0.38, too small although the enemy is
    // straight ahead on the ground plane.
    EXPECT_EQ(bot->IsActorInSightRange(*Body(2)), c.inCone);
    EXPECT_EQ(bot->IsActorInSight(*Body(2)), c.inSight);
    // A nearer enemy in the way is the one detected.
    Actor* expected = c.inRange && c.inCone && c.inSight ? Body(2) : nullptr;
    // Slots below 5 are team 1 and hence enemies of the watcher in slot 6. Blocker 3 at 5 m is
    // nearer than slot 2 at 10 m and is taken instead; blocker 7 is a teammate, so the enemy
    // behind it stays the expected one.
    if (c.blocker >= 0 && c.blocker < 5) expected = Body(c.blocker);
    EXPECT_EQ(bot->DetectEnemyInVision(), expected);
}

// sightRange 0.5: the cone's half-angle is 60 degrees; detectRange 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, AIActorSight,
    ::testing::Values(SightCase{"AheadInRange", {0, 0, 10}, false, -1, true, true, true},
                      SightCase{"AtTheRangeEdge", {0, 0, 20}, false, -1, true, true, true},
                      SightCase{"JustBeyondTheRange", {0, 0, 20.01f}, false, -1, false, true, true},
                      SightCase{"InsideTheConeEdge", {8.57f, 0, 5}, false, -1, true, true, true},
                      SightCase{"OutsideTheConeEdge", {8.75f, 0, 5}, false, -1, true, false, true},
                      SightCase{"Behind", {0, 0, -10}, false, -1, true, false, true},
                      SightCase{"HighAboveNarrowsTheCone", {0, 12, 5}, false, -1, true, false, true},
                      SightCase{"BehindAWall", {0, 0, 10}, true, -1, true, true, false},
                      SightCase{"BehindATeammateOfTheBot", {0, 0, 10}, false, 7, true, true, true},
                      SightCase{"BehindAnotherEnemy", {0, 0, 10}, false, 3, true, true, true}),
    [](const ::testing::TestParamInfo<SightCase>& row) { return std::string(row.param.name); });

// A view point need not sit inside its body's collider. A ray that ended at the point would meet
// no body there, so the sight line has to carry on in the same direction until it meets something.
TEST_F(AIActorTest, TheSightLineRunsOnPastAViewPointStandingClearOfItsBody) {
    Spawn();
    Place(6, {}, 0.0f);
    Place(2, {0, 0, 12}, 180.0f);
    Engine::Transform* eye = Body(2)->ViewPoint();
    ASSERT_NE(eye, nullptr);
    Engine::Vector3 clear = eye->Position();
    clear.z = 5.0f;  // seven metres in front of its body
    // Sets the world position of the eye alone; the body and its capsule stay at z = 12.
    eye->SetPosition(clear);
    world->GetSystem<Engine::PhysicsWorld>().SyncTransforms();
    EXPECT_TRUE(Bot(6)->IsActorInSight(*Body(2))) << "the body is met on the line beyond the point";
    // The wall at z = 8 is past the view point at z = 5 but before the body at z = 12, so it can
    // be noticed just by the part of the line that runs on.
    AddWall({0.0f, 0.0f, 8.0f}, {4.0f, 4.0f, 0.2f});
    world->GetSystem<Engine::PhysicsWorld>().SyncTransforms();
    EXPECT_FALSE(Bot(6)->IsActorInSight(*Body(2))) << "a wall between the point and the body blocks it";
}

// The distances are 3 for the teammate, about 6.1 for the dead enemy, 8.2 for slot 3 and 12 for
// slot 2. The four are inside the cone, so team, life and distance decide the choice.
TEST_F(AIActorTest, DetectionTakesTheNearestEnemyThatPassesAndNeverATeammateOrADeadBody) {
    Spawn();
    Place(6, {}, 0.0f);
    Place(7, {0, 0, 3}, 0.0f);   // a teammate, nearest
    Place(1, {1, 0, 6}, 0.0f);   // dead enemy
    Place(2, {0, 0, 12}, 0.0f);  // farther enemy
    Place(3, {-2, 0, 8}, 0.0f);  // the nearest living enemy
    // 1000 damage against 100 health kills outright. The attacker, slot 5, is still parked far
    // away and plays no part in the scene.
    Health(1)->Damage(1000.0f, Body(5));
    EXPECT_EQ(Bot(6)->DetectEnemyInVision(), Body(3));
    // With the nearest living enemy gone, the choice must move on to the next one and not stay
    // with the earlier answer.
    Health(3)->Damage(1000.0f, Body(5));
    EXPECT_EQ(Bot(6)->DetectEnemyInVision(), Body(2));
}

// ---- Firing ----------------------------------------------------------------------------------------

struct ShotCase {
    const char* name;
    int target;            // slot 0 (the player) or 2 (a bot)
    float roll;            // the hit draw: a hit when below the accuracy (0.5 at the player, 0.25 at bots)
    // The draw runs linearly over the range: 0 gives the low end and 1 the high end. Against a
    // bot, with a range of 10 to 20, a draw of 0.5 gives 10 + 0.5 * 10 = 15.
    float damageDraw;      // the draw within the damage range
    float expectedDamage;  // 0 for a miss
};

class AIActorShots : public AIActorTest, public ::testing::WithParamInterface<ShotCase> {};

// Stages one shooter and one target, shows that nothing happens before the round, then scripts the
// random draws and runs the single frame in which the bot detects, pursues and fires.
TEST_P(AIActorShots, AShotHitsBelowTheAccuracyForDamageInsideTheRangeOfItsKindOfTarget) {
    const ShotCase& c = GetParam();
    Spawn();
    Place(6, {}, 0.0f);
    // A target bot that saw the shooter would fire as well and take draws from the script.
    Place(c.target, {0.0f, 0.0f, 10.0f}, 0.0f);  // facing away from the bot behind it
    // One second at 60 frames per second, ten times the fire rate of 0.1 s, so a bot that was not
    // idle would have had time to shoot.
    Frames(60);
    EXPECT_FLOAT_EQ(Health(c.target)->GetHealth(), 100.0f) << "idle before the round starts";

    EventBus::RoundStarted.Invoke();
    // The player's health rolls its block chance (0 here) after the bot's two draws.
    Engine::Random::SetScript({c.roll, c.damageDraw, 0.9f});
    // One frame is enough because visionTimeToPursuit is 0 in the tuning: seeing the enemy,
    // pursuing it and shooting follow without a wait.
    Frames(1);
    EXPECT_EQ(Bot(6)->Target(), Body(c.target)) << "pursued from the first frame of detection";
    EXPECT_FALSE(Bot(6)->CanFire()) << "the shot closed the fire-rate gate";
    EXPECT_NEAR(Health(c.target)->GetHealth(), 100.0f - c.expectedDamage, 1e-4f);
}

// The comparison is strict, so a roll equal to the accuracy misses. At the player 0.49 hits and
// 0.5 misses; at a bot 0.24 hits and 0.25 misses, which also shows that the two kinds of target
// have their own accuracy and damage range.
INSTANTIATE_TEST_SUITE_P(Cases, AIActorShots,
                         ::testing::Values(ShotCase{"PlayerHitAtTheLowEnd", 0, 0.49f, 0.0f, 2.0f},
                                           ShotCase{"PlayerHitAtTheHighEnd", 0, 0.0f, 1.0f, 4.0f},
                                           ShotCase{"PlayerMissedAtTheAccuracy", 0, 0.5f, 0.0f, 0.0f},
                                           ShotCase{"BotHitInsideItsOwnRange", 2, 0.24f, 0.5f, 15.0f},
                                           ShotCase{"BotMissedAtItsAccuracy", 2, 0.25f, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<ShotCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(AIActorTest, AMissedShotStillClosesTheGateForTheFireRate) {
    Spawn();
    Place(6, {}, 0.0f);
    Place(2, {0.0f, 0.0f, 10.0f}, 0.0f);
    EventBus::RoundStarted.Invoke();
    // The script doubles as a shot counter. A miss takes one draw and no damage draw, so the
    // number of draws left falls by one for each shot, from 40 to 39 at the first.
    Engine::Random::SetScript(std::vector<float>(40, 0.99f));  // every shot misses; one draw per shot
    Frames(1);
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 39);
    // Five frames after the shot are 0.083 s, still inside the 0.1 s gate.
    Frames(5);
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 39) << "no shot within 0.1 s of a miss";
    // Eight frames after the shot are 0.133 s, past one gate but short of the 0.2 s that a third
    // shot would need, so exactly one more draw is gone.
    Frames(3);
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 38) << "the next shot once 0.1 s have passed";
    EXPECT_FLOAT_EQ(Health(2)->GetHealth(), 100.0f);
}

TEST_F(AIActorTest, AKillingShotCreditsTheBotsSlotOnceAndTheBotTurnsAwayFromTheDeadTarget) {
    // Listens from before the spawn, so the count of one covers the whole test.
    EventRecorder<Actor*> kills(EventBus::KillAdded);
    Spawn();
    Place(6, {}, 0.0f);
    Place(2, {0.0f, 0.0f, 10.0f}, 0.0f);
    // The lowest damage against a bot is 10, so with 5 health left a single hit kills.
    Health(2)->SetHealth(5.0f);
    EventBus::RoundStarted.Invoke();
    // The first 0 makes the shot a hit, the second picks the low end of the damage, 10.
    Engine::Random::SetScript({0.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(Body(2)->IsDead());
    EXPECT_TRUE(Health(2)->DeadConfirmed());
    EXPECT_EQ(Member(6).Kill, 1);
    ASSERT_EQ(kills.Count(), 1);
    EXPECT_EQ(std::get<0>(kills.calls[0]), Body(6));
    // Half a second holds about five fire-rate gates, so a bot that kept shooting at the dead body
    // would have had its chance to be credited again. It is also shorter than the tuning's
    // pursuitTime of 1, so the lost target is owed to the death.
    Frames(30);
    EXPECT_EQ(Member(6).Kill, 1);
    EXPECT_EQ(Bot(6)->Target(), nullptr) << "a dead target ends the pursuit";
    EXPECT_TRUE(Bot(6)->IsPatrolling());
}

TEST_F(AIActorTest, UnderExplosiveBulletsAHitSetsOffABlastThatHurtsTheTargetsTeammatesNearItsEye) {
    Spawn();
    // The card's value of 0.5 is the share of the shot's damage that the blast deals.
    Activate(EMatchMemberTeam::Team2, ECardType::ExplosiveBullets, 0.5f);
    Place(6, {}, 0.0f);
    Place(2, {0.0f, 0.0f, 10.0f}, 90.0f);  // the target looks sideways, at nobody
    Place(7, {0.0f, 0.0f, 12.0f}, 0.0f);   // the shooter's teammate next to the target
    // Slot 3 is about 4.1 m from the target: the root of 4 * 4 + 1 * 1. Slot 7 is nearer, at 2 m,
    // so its untouched health comes from its team and not from the distance.
    Place(3, {4.0f, 0.0f, 11.0f}, 90.0f);  // the target's teammate, within 5 of the blast, looking away
    EventBus::RoundStarted.Invoke();
    // The hit, its damage (15), then the blast point's three sphere draws and its height.
    Engine::Random::SetScript({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    Frames(1);
    EXPECT_NEAR(Health(2)->GetHealth(), 85.0f, 1e-4f) << "the target is not hurt again by its own blast";
    // The hit deals 10 + 0.5 * 10 = 15, the blast half of it, 7.5, which leaves 92.5 of 100.
    EXPECT_NEAR(Health(3)->GetHealth(), 92.5f, 1e-4f) << "half the shot's damage";
    EXPECT_FLOAT_EQ(Health(7)->GetHealth(), 100.0f) << "never the shooter's side";
}

// ---- Reactions -------------------------------------------------------------------------------------

TEST_F(AIActorTest, ABotTurnsOnItsAttackerDamageTimeToPursuitAfterTheFirstHitAndOnlyOnce) {
    Spawn();
    // Slot 2 looks away from both attackers, and the round has not started, so a target can come
    // from the hits alone. For the same reason slots 6 and 7 do not shoot, although slot 2 is in
    // front of them.
    Place(2, {}, 0.0f);                    // team 1, facing +z
    Place(6, {0.0f, 0.0f, -10.0f}, 0.0f);  // behind it
    Place(7, {3.0f, 0.0f, -10.0f}, 0.0f);
    Health(2)->Damage(1.0f, Body(6));
    Frames(18);  // 0.3 s
    Health(2)->Damage(1.0f, Body(7));
    Frames(9);  // 0.45 s
    Health(2)->Damage(1.0f, Body(6));
    EXPECT_EQ(Bot(2)->Target(), nullptr) << "nothing before the delay";
    Frames(2);  // 0.483 s
    EXPECT_EQ(Bot(2)->Target(), nullptr);
    // 31 frames since the first hit, just past the 30 of damageTimeToPursuit. Had a later hit
    // restarted the delay, the target would not be due before frame 57.
    Frames(2);  // 0.517 s: half a second after the first hit, not after the last one
    EXPECT_EQ(Bot(2)->Target(), Body(6)) << "the last attacker";
    EXPECT_FALSE(Bot(2)->IsPatrolling());
}

TEST_F(AIActorTest, AReactionStillPendingAtTheBotsDeathNeverRuns) {
    Spawn();
    Place(2, {}, 0.0f);
    Place(6, {0.0f, 0.0f, -10.0f}, 0.0f);
    Health(2)->Damage(1.0f, Body(6));
    // 0.1 s in, well before the reaction falls due at 0.5 s.
    Frames(6);
    Health(2)->Damage(1000.0f, Body(6));
    // A full second passes the moment at which the pending reaction would have run.
    Frames(60);
    EXPECT_EQ(Bot(2)->Target(), nullptr) << "a dead bot does not turn on its attacker";
}

class AIActorPlayerDeath : public AIActorTest, public ::testing::WithParamInterface<float> {};

TEST_P(AIActorPlayerDeath, ThePlayersDeathSendsEveryBotAfterARandomLivingEnemyWithTheTeamTwoDamageBonus) {
    const float draw = GetParam();  // every draw of the deaths' reactions, below or above the chance of 0.5
    Spawn();
    // The same value is repeated, so it makes no difference in which order the bots draw or which
    // draw picks a target and which decides the bonus. The script is filled after Spawn so that
    // creation takes nothing from it.
    Engine::Random::SetScript(std::vector<float>(60, draw));
    // The bots react inside this call: the checks below follow without a frame in between.
    Health(0)->Damage(1000.0f, Body(5));
    Engine::Random::ClearScript();
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_TRUE(Bot(i)->IsForcedPursuit());
        EXPECT_TRUE(Bot(i)->IsPlayerDead());
        ASSERT_NE(Bot(i)->PursuitTarget(), nullptr);
        // The bodies are still parked out of each other's reach, so these targets were assigned
        // and not seen.
        EXPECT_NE(Bot(i)->PursuitTarget()->TeamID(), Body(i)->TeamID());
        EXPECT_FALSE(Bot(i)->PursuitTarget()->IsDead());
        // The multiplier is 1.5 for team 2 when the draw of 0.4 is below the bonus chance of 0.5,
        // and 1 at a draw of 0.6. Team 1 stays at 1 with either draw.
        EXPECT_FLOAT_EQ(Bot(i)->DamageMultiplier(), i >= 5 && draw < 0.5f ? 1.5f : 1.0f);
    }
}

// One value on each side of enemyDamageBonusChance, which is 0.5.
INSTANTIATE_TEST_SUITE_P(Draws, AIActorPlayerDeath, ::testing::Values(0.4f, 0.6f));

// Whittles both sides down by direct damage and checks after each step. No frames are run, so the
// switch to forced pursuit must happen within the death itself.
TEST_F(AIActorTest, ATeamTwoSideDownToTwoHuntsWhileTeamOneBotsNeverDoWhileThePlayerLives) {
    Spawn();
    Health(5)->Damage(1000.0f, Body(1));
    Health(6)->Damage(1000.0f, Body(1));
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(Bot(i)->IsForcedPursuit()) << "three team-2 bodies live";
    // Leaves team 1 with the player and slot 4. That is two bodies, the number that sets team 2
    // hunting, yet slot 4 must stay as it is.
    for (int i = 1; i < 4; ++i) Health(i)->Damage(1000.0f, Body(9));
    EXPECT_FALSE(Bot(4)->IsForcedPursuit()) << "a team-1 bot alone with the player";
    // The third death in team 2 leaves slots 8 and 9, which reaches the limit of two.
    Health(7)->Damage(1000.0f, Body(4));
    EXPECT_TRUE(Bot(8)->IsForcedPursuit());
    EXPECT_TRUE(Bot(9)->IsForcedPursuit());
    // The target is picked at random, so either of the two living team 1 bodies is right.
    EXPECT_EQ(Bot(8)->PursuitTarget() == Body(0) || Bot(8)->PursuitTarget() == Body(4), true);
    EXPECT_FALSE(Bot(4)->IsForcedPursuit());
}

// ---- Cards and death -------------------------------------------------------------------------------

struct CardCase {
    const char* name;
    // The side that plays the card, which for some types is not the side that changes.
    EMatchMemberTeam team;
    ECardType type;
    bool team1Changed;  // the bots of team 1 (slots 1-4) change
    bool team2Changed;  // the bots of team 2 (slots 5-9) change
};

class AIActorCards : public AIActorTest, public ::testing::WithParamInterface<CardCase> {};

// Plays one card and then looks at each of the nine bots, so a card that reached the wrong side
// fails just as one that reached nobody.
TEST_P(AIActorCards, ACardChangesTheBotsItNamesAtItsActivation) {
    const CardCase& c = GetParam();
    Spawn();
    // The value 2 acts as a plain factor: a head scale of 1 becomes 2 and a speed of 4 becomes 8.
    // Shackles go through the same multiplication, so here they also double the speed.
    Activate(c.team, c.type, 2.0f);
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const bool changed = i < 5 ? c.team1Changed : c.team2Changed;
        Engine::SceneObject* body = Body(i)->Owner();
        switch (c.type) {
            case ECardType::BigHeads:
            case ECardType::SmallHeads:
                EXPECT_FLOAT_EQ(body->FindChild("Head")->GetTransform()->LocalScale().x,
                                changed ? 2.0f : 1.0f);
                break;
            case ECardType::Shackles:
            case ECardType::Speed:
                EXPECT_FLOAT_EQ(Bot(i)->NavAgent()->speed, changed ? 8.0f : 4.0f);
                break;
            case ECardType::Damage:
                EXPECT_EQ(body->FindChild("Weapon")->GetComponent<Engine::MeshRenderer>()->SharedMaterial(),
                          Engine::Resources::Load<Engine::Material>(changed ? "Tests/Materials/Gold"
                                                                            : "Tests/Materials/Gun"));
                break;
            case ECardType::XRayVision:
                // The prefab's outline starts disabled, so an enabled one is the card's doing.
                EXPECT_EQ(body->GetComponent<Engine::Outline>()->IsEnabled(), changed);
                break;
            default:
                // A new row whose type has no check above fails here and does not pass unnoticed.
                FAIL();
        }
    }
}

// Big heads and shackles go to the other side; small heads, speed and gold guns to the side that
// played the card. X-ray is tied to a team: played by team 1 it outlines team 2, played by team 2
// it outlines no bot.
INSTANTIATE_TEST_SUITE_P(
    Cards, AIActorCards,
    ::testing::Values(
        CardCase{"BigHeadsOnTheOtherSide", EMatchMemberTeam::Team1, ECardType::BigHeads, false, true},
        CardCase{"SmallHeadsOnTheOwnSide", EMatchMemberTeam::Team1, ECardType::SmallHeads, true, false},
        CardCase{"ShacklesOnTheOtherSide", EMatchMemberTeam::Team2, ECardType::Shackles, true, false},
        CardCase{"SpeedOnTheOwnSide", EMatchMemberTeam::Team2, ECardType::Speed, false, true},
        CardCase{"GoldGunsOnTheOwnSide", EMatchMemberTeam::Team1, ECardType::Damage, true, false},
        CardCase{"XRayOutlinesTeamTwo", EMatchMemberTeam::Team1, ECardType::XRayVision, false, true},
        CardCase{"XRayOfTeamTwoOutlinesNobody", EMatchMemberTeam::Team2, ECardType::XRayVision, false,
                 false}),
    [](const ::testing::TestParamInfo<CardCase>& row) { return std::string(row.param.name); });

TEST_F(AIActorTest, AtDeathTheHandsLetGoTheWeaponHidesTheAgentStopsTheOutlineGoesAndDeathIsRaisedOnce) {
    Spawn();
    // Switches the outline on first, so that its going off at death can be seen.
    Activate(EMatchMemberTeam::Team1, ECardType::XRayVision, 1.0f);
    int deaths = 0;
    Bot(6)->Death.Add([&] { ++deaths; });
    Engine::SceneObject* body = Body(6)->Owner();
    ASSERT_TRUE(body->GetComponent<Engine::Outline>()->IsEnabled());
    Health(6)->Damage(1000.0f, Body(1));
    // The second blow lands on a body that is already dead and must not raise Death again.
    Health(6)->Damage(1000.0f, Body(1));
    Frames(1);
    EXPECT_EQ(deaths, 1);
    // The hand IK component is removed altogether, while the weapon object stays in the hierarchy
    // and is merely inactive.
    EXPECT_EQ(body->FindChild("Weapon")->GetComponent<Morvent::Animations::AnimatorIK>(), nullptr);
    EXPECT_FALSE(body->FindChild("Weapon")->IsActive());
    EXPECT_FALSE(Bot(6)->NavAgent()->IsEnabled());
    EXPECT_FALSE(body->GetComponent<Engine::Outline>()->IsEnabled());
}

TEST_F(AIActorTest, ABerserkHitDuringTheEffectExtendsItWithoutBoostingAgainAndTheEndDividesOnce) {
    Spawn();
    // A factor of 2 for one second. Playing the card changes nothing yet; the boost comes with a
    // hit on a bot of team 1, such as slot 2.
    Activate(EMatchMemberTeam::Team1, ECardType::Berserk, 2.0f, 1.0f);
    Health(2)->Damage(1.0f, Body(6));
    EXPECT_FLOAT_EQ(Bot(2)->NavAgent()->speed, 8.0f);
    Frames(30);
    // Half a second into the effect. A second boost on top of the first would give 16.
    Health(2)->Damage(1.0f, Body(6));
    EXPECT_FLOAT_EQ(Bot(2)->NavAgent()->speed, 8.0f) << "no second boost";
    Frames(45);  // 1.25 s after the first hit, 0.75 s after the second
    EXPECT_FLOAT_EQ(Bot(2)->NavAgent()->speed, 8.0f) << "the second hit restarted the second";
    // 95 frames after the first hit. The restarted effect ran out at frame 90, one second after
    // the second hit at frame 30.
    Frames(20);
    EXPECT_FLOAT_EQ(Bot(2)->NavAgent()->speed, 4.0f);
    // Two more seconds give a leftover end of the first hit time to show itself; a second division
    // would leave the speed at 2.
    Frames(120);
    EXPECT_FLOAT_EQ(Bot(2)->NavAgent()->speed, 4.0f) << "divided once";
}

// ---- Shot sounds -------------------------------------------------------------------------------------

// The bot with a shot sound template on its root, playing the test bank's "Wobble" (clip Beep, 0.5 s,
// pitch 1 +- 0.2), and a fire rate of 0.5 s: a bot firing without a break fires one frame after the
// sound of its last shot was cut.
class AIActorShotSoundTest : public AIActorTest {
protected:
    void SetUp() override {
        AIActorTest::SetUp();
        // The null backend plays nothing aloud but keeps voices and a log of records, which the
        // test reads. It is in place before the audio manager is created.
        backend = &Engine::Audio::UseNullBackend();
        AudioFixture::PutBank();
        std::string tuning = kTuning;
        const std::string rate = R"("fireRate": 0.1)";
        tuning.replace(tuning.find(rate), rate.size(), R"("fireRate": 0.5)");
        // Replaces the tuning that the base SetUp had already registered; it still comes before
        // Spawn.
        UseTuning(tuning);
        std::string bot = kBot;
        const std::string fields = R"("goldGunMaterial": "Tests/Materials/Gold")";
        // The fields are added inside the AIActor component, right after goldGunMaterial, which
        // occurs once in the text. The 12 refers to the child inserted next.
        bot.insert(bot.find(fields) + fields.size(), R"(, "shotSound": 12, "shotSounds": {"id": 4})");
        const std::string children = R"("children": [)";
        // Puts the template object in front of the root's other children. ShotSounds relies on
        // this, as it lists children in order and its caller takes entry 0 for the template.
        bot.insert(bot.find(children) + children.size(),
                   R"({"id": 12, "name": "ShotSound", "active": false,
                       "components": [{"type": "AudioSource", "spatialBlend": 1}]},)");
        // Registers the extended bot under the same id as the plain one, so Spawn needs no change.
        Template(bot, kBotBody);
        ASSERT_NE(AudioFixture::CreateManager(), nullptr);
    }
    void TearDown() override {
        AIActorTest::TearDown();
        AudioFixture::RemoveBank();
        Engine::Audio::SetBackend(nullptr);
    }
    // The shot sound objects under slot i's body: the template first, then its copies.
    std::vector<Engine::SceneObject*> ShotSounds(int i) const {
        // Looks at direct children with an AudioSource and leaves out the marked ones, so what it
        // returns is the template and the copies still in use or waiting.
        std::vector<Engine::SceneObject*> found;
        Engine::SceneObject* root = Body(i)->Owner();
        for (int c = 0; c < root->ChildCount(); ++c) {
            Engine::SceneObject* child = root->Child(c);
            if (!child->IsMarked() && child->GetComponent<Engine::AudioSource>() != nullptr)
                found.push_back(child);
        }
        return found;
    }

    // Borrowed from the audio system and valid until TearDown resets the backend.
    Engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AIActorShotSoundTest, EveryShotSoundsUntilItsClipsLengthOnACopyAndQuietCopiesPlayAgainAsIfNew) {
    Spawn();
    Place(6, {}, 0.0f);
    Place(2, {0.0f, 0.0f, 10.0f}, 0.0f);
    // Both need far more than 100 health. About twelve shots of up to 20 could kill the target,
    // and once hit it turns on the shooter and fires back. A death would stop the shots being
    // counted.
    Health(2)->SetHealth(1e6f);
    Health(6)->SetHealth(1e6f);
    EventBus::RoundStarted.Invoke();
    // Drops what was logged during the spawn, so the records belong to the six seconds below.
    backend->ClearLog();
    // Refs and not plain pointers, so that the end of the test can ask whether each copy still
    // exists.
    std::vector<Engine::Ref<Engine::SceneObject>> copies;
    std::vector<Engine::VoiceId> seen;
    const float step = 1.0f / 60.0f;
    for (int frame = 0; frame < 360; ++frame) {
        // The shooter slides sideways all along, so a copy that kept its last position would hear motion.
        Place(6, {0.02f * static_cast<float>(frame), 0.0f, 0.0f}, 0.0f);
        Frames(1);
        for (const auto& [id, voice] : backend->Voices()) {
            // A voice is checked in the first frame it appears and skipped afterwards, because a
            // copy moving along with the shooter may rightly gain a velocity later.
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
            EXPECT_EQ(voice.settings.velocity, Engine::Vector3()) << "voice " << id << " started moving";
        }
        const std::vector<Engine::SceneObject*> sounds = ShotSounds(6);
        // Starts at 1 to leave out the template, which is not a copy.
        for (std::size_t i = 1; i < sounds.size(); ++i) {
            const bool known = std::any_of(copies.begin(), copies.end(),
                                           [&](const auto& r) { return r.Get() == sounds[i]; });
            if (!known) copies.emplace_back(sounds[i]);
        }
    }
    const std::vector<Engine::AudioRecord> plays = backend->Records(Engine::AudioRecordKind::Play, "Beep");
    // 360 frames with a shot about every 31 give twelve; ten leaves some room.
    ASSERT_GE(plays.size(), 10u) << backend->Describe();
    int cut = 0;
    for (const Engine::AudioRecord& play : plays) {
        SCOPED_TRACE("voice " + std::to_string(play.voice) + " at " + std::to_string(play.time));
        // Finds what ended this voice: the first record after its Play. A shot still sounding when
        // the loop ended has no such record and passes without a check.
        for (const Engine::AudioRecord& r : backend->Log()) {
            if (r.voice != play.voice || r.time < play.time || r.kind == Engine::AudioRecordKind::Play)
                continue;
            if (r.kind == Engine::AudioRecordKind::Stop) {
                // Cut at the first frame at or past the clip's length, as the copy's removal would.
                ++cut;
                EXPECT_GE(r.time - play.time, 0.5 - 1e-6);
                // The cut comes on a frame boundary, so it may be late by less than one frame. The
                // small slack takes up rounding in the summed times.
                EXPECT_LT(r.time - play.time, 0.5 + step - 1e-6);
            } else {
                EXPECT_EQ(r.kind, Engine::AudioRecordKind::End);
                // At pitch 1.2 the clip lasts 0.5 / 1.2 = 0.42 s and ends by itself before the
                // cut.
                EXPECT_LE(r.time - play.time, 0.5 + 1e-6) << "a higher pitch ends the clip sooner";
            }
            break;
        }
    }
    // At pitch 0.8 the clip would last 0.5 / 0.8 = 0.63 s, so it is still sounding at 0.5 s and
    // has to be stopped.
    EXPECT_GT(cut, 0) << "some shot played below pitch 1 and was cut";
    ASSERT_FALSE(copies.empty());
    // With ten or more shots, three copies at most means that quiet ones were used again.
    EXPECT_LE(copies.size(), 3u) << "copies are played again, not made for every shot";
    for (const auto& copy : copies) EXPECT_TRUE(copy.IsAlive()) << "a copy is kept for the next shots";
}

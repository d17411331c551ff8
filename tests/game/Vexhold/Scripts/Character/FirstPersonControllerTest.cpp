// The first-person controller on a small physics scene (a floor, and a ceiling, a ledge or a ramp where a
// case needs one): walking with smoothing, jumping and landing (with the hub's events), holding jump, the
// fall cap, a head bump, crouching, the step offset on slopes, the view's yaw and clamped pitch, the round
// cards' speed factors and hit reactions, and the card reveal at round start.
//
// No touch hub exists here, so the input record keeps what the test writes into it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Animations/AnimationEventsInterceptor.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Character/FirstPersonController.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/storage/Json.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Morvent::Cards::CardConfig;
using Morvent::Matchmaking::EMatchMemberTeam;
using Quenra::Vexhold::FirstPersonController;

namespace {

// The values pass through the JSON loader instead of being set on the object, and a text that
// fails to parse fails the test with that text. The id is 100 plus the type, so a Speed card gets
// 122, and two cards of one type share an id. std::to_string writes six decimals, which is plenty
// for factors such as 1.2.
CardConfig Card(int type, float value, float duration = 0, int shards = 1) {
    CardConfig card;
    const std::string json = R"({"id": )" + std::to_string(100 + type) + R"(, "type": )" +
                             std::to_string(type) + R"(, "value": )" + std::to_string(value) +
                             R"(, "duration": )" + std::to_string(duration) + R"(, "shards": )" +
                             std::to_string(shards) + "}";
    EXPECT_TRUE(Engine::FromJsonText(json, card).ok) << json;
    return card;
}

// Card types as the JSON "type" field spells them; Card also derives each id from them.
constexpr int kBerserk = 0, kHealthyJumps = 10, kIceBullets = 11, kShackles = 20, kSpeed = 22;

}  // namespace

// A test lays its boxes first, then calls Build, then runs frames. The pointers below stay null
// until Build has run, and the two counters follow the hub's events from that moment on.
class Controller : public ControlTest {
protected:
    // The base call comes first because it creates the world that Spawn instantiates into.
    void SetUp() override {
        ControlTest::SetUp();
        Spawn(R"({"name": "Routines", "components": [{"type": "RoutinesHolder"}]})");
    }
    // The base tears down the world and releases the cards manager instance, so the cards are
    // withdrawn before it, while both still exist.
    void TearDown() override {
        Morvent::Global::CardsManager().DeactivateCards();
        ControlTest::TearDown();
    }

    // A box collider centred at `at` with edge lengths `size`, turned `pitch` degrees about x.
    void Box(Engine::Vector3 at, Engine::Vector3 size, float pitch = 0) {
        auto v = [](Engine::Vector3 p) {
            return R"({"x": )" + std::to_string(p.x) + R"(, "y": )" + std::to_string(p.y) + R"(, "z": )" +
                   std::to_string(p.z) + "}";
        };
        // A negative pitch lifts the +z end: -20 gives x = sin(-10°) = -0.174 and w = 0.985, a
        // ramp that climbs as z grows.
        const Engine::Quaternion q = Engine::Quaternion::Euler(pitch, 0, 0);
        Spawn(R"({"name": "Box", "transform": {"localPosition": )" + v(at) + R"(, "localRotation": {"x": )" +
              std::to_string(q.x) + R"(, "y": )" + std::to_string(q.y) + R"(, "z": )" + std::to_string(q.z) +
              R"(, "w": )" + std::to_string(q.w) + R"(}}, "components": [{"type": "BoxCollider", "size": )" +
              v(size) + "}]}");
    }
    // One unit thick and centred at -0.5, so its top lies at y = 0 and feet heights can be read
    // directly; it reaches 20 units each way from the origin.
    void Floor() { Box({0, -0.5f, 0}, {40, 1, 40}); }

    // The player's body standing at `at` (feet), with an enemy body of the other side for hits.
    void Build(Engine::Vector3 at = {0, 0, 0}, const std::string& extra = "") {
        // The transform is the capsule's centre: 0.95 is half the height of 1.8 plus a gap of
        // 0.05, so the body starts just above `at` and drops onto it. `extra` is pasted behind the
        // last controller field and therefore has to begin with a comma.
        player =
            Spawn(R"({"name": "Player", "transform": {"localPosition": {"x": )" + std::to_string(at.x) +
                  R"(, "y": )" + std::to_string(at.y + 0.95f) + R"(, "z": )" + std::to_string(at.z) + R"(}},
            "components": [{"type": "Actor"}, {"type": "HealthSystem", "healthType": 0, "health": 100},
              {"type": "CapsuleMover", "height": 1.8, "radius": 0.35, "stepOffset": 0.4, "slopeLimit": 45},
              {"type": "CharacterManager"}, {"type": "CharacterInput"},
              {"type": "FirstPersonController", "jumpHeight": 6, "_Camera": 3, "inventoryObject": 5, "cardHands": 6,
               "cardHandsAnimationEventsInterceptor": 6, "cardHandsBeforeVFX": [7], "cardHandsAfterVFX": [8])" +
                  extra + R"(}],
            "children": [{"id": 2, "name": "Orientation"},
              {"id": 3, "name": "CameraRig", "children": [{"id": 4, "name": "Camera",
                "components": [{"type": "Camera", "main": true}],
                "children": [{"id": 5, "name": "WeaponHolder"},
                  {"id": 6, "name": "CardHands", "active": false, "components": [{"type": "AnimationEventsInterceptor"}],
                   "children": [{"id": 7, "name": "Before"}, {"id": 8, "name": "After", "active": false}]}]}]}]})");
        ASSERT_NE(player, nullptr);
        controller = player->GetComponent<FirstPersonController>();
        input = player->GetComponent<Quenra::Vexhold::CharacterInput>();
        hub = player->GetComponent<Quenra::Vexhold::CharacterManager>();
        mover = player->GetComponent<Engine::CapsuleMover>();
        // The counters are hooked up before the first frame runs, so the small drop at the start
        // already counts as one landing. Cases that count landings set the counter back to 0 after
        // settling.
        hub->onJump.Add([this] { ++jumps; });
        hub->onLand.Add([this] { ++landings; });
        // The side comes from the ActorManager on the parent. The enemy stands at 30, 30, beyond
        // the floor's edge at 20, so it cannot get in the player's way.
        Engine::SceneObject* slot =
            Spawn(R"({"name": "EnemySlot", "transform": {"localPosition": {"x": 30, "y": 0, "z": 30}},
            "components": [{"type": "ActorManager", "teamID": 1}],
            "children": [{"name": "Enemy", "components": [{"type": "Actor"}]}]})");
        enemy = slot->GetComponentInChildren<Quenra::Vexhold::Actor>();
    }
    // Leaves out y, which stays at -4.905 on the ground and would swamp a walk speed of 5 in the
    // full magnitude.
    float Horizontal() const { return std::hypot(controller->Velocity().x, controller->Velocity().z); }
    // In these cases Team1 is the player's own side and Team2 the opponents'.
    void Use(EMatchMemberTeam team, std::vector<const CardConfig*> cards) {
        Morvent::Global::CardsManager().UseCards(team, cards);
    }

    Engine::SceneObject* player = nullptr;
    FirstPersonController* controller = nullptr;
    Quenra::Vexhold::CharacterInput* input = nullptr;
    Quenra::Vexhold::CharacterManager* hub = nullptr;
    Engine::CapsuleMover* mover = nullptr;
    Quenra::Vexhold::Actor* enemy = nullptr;
    // Counts onJump, which is also raised when the body walks off an edge without any jump.
    int jumps = 0;
    int landings = 0;
};

TEST_F(Controller, WalkingReachesTheWalkSpeedWithSmoothingAndStopsWhenTheStickIsReleased) {
    Floor();
    Build();
    // The 0.05 gap takes about 0.1 s to fall through, some 6 frames, so after 20 the body is at
    // rest.
    Frames(20);
    ASSERT_TRUE(mover->IsGrounded());
    EXPECT_EQ(landings, 1);
    input->moveInput = {0, 1};
    // Six frames are 0.1 s, the smoothing time itself, so the speed must lie strictly between
    // standing and the full 5.
    Frames(6);
    EXPECT_GT(Horizontal(), 1.0f);
    EXPECT_LT(Horizontal(), 4.9f) << "smoothed over 0.1 s";
    // Together with the six above this makes one second, ten smoothing times, enough to settle
    // within 0.01 of the walk speed.
    Frames(54);
    EXPECT_NEAR(controller->Velocity().z, 5.0f, 1e-2f);
    EXPECT_NEAR(mover->Velocity().z, 5.0f, 5e-2f);
    EXPECT_NEAR(controller->Velocity().y, -9.81f * 0.5f, 1e-4f) << "pressed to the ground while grounded";
    input->moveInput = {};
    Frames(30);
    EXPECT_LT(Horizontal(), 0.05f);
    // One second at up to 5 units per second, less what the smoothing costs at the start, plus a
    // short run-out.
    EXPECT_GT(player->GetTransform()->Position().z, 4.0f);
    EXPECT_EQ(player->GetTransform()->Rotation(), Engine::Quaternion::Identity()) << "the body never turns";
    EXPECT_EQ(jumps, 0);
}

TEST_F(Controller, AJumpLeavesAtTheJumpSpeedRaisesOneJumpAndOneLandingAndHealsWithHealthyJumps) {
    Floor();
    Build();
    Frames(20);
    const CardConfig heal = Card(kHealthyJumps, 7);
    Use(EMatchMemberTeam::Team1, {&heal});
    auto* health = player->GetComponent<Quenra::Vexhold::HealthSystem>();
    // Lowered from 100 so that the heal of 7 has room to show: 50 + 7 = 57.
    health->SetHealth(50);
    landings = 0;

    input->jumpInput = true;
    Frames(1);
    // Released after a single frame; a button still held at touchdown would start a second jump
    // and spoil both counts.
    input->jumpInput = false;
    // Gravity has taken nothing off yet in the take-off frame; one step of it would already be
    // 0.16.
    EXPECT_NEAR(controller->Velocity().y, 6.0f, 1e-4f)
        << "with gravity 1 the take-off speed is the jump height";
    EXPECT_FLOAT_EQ(health->Health(), 57.0f);
    Frames(1);
    EXPECT_EQ(jumps, 1);
    // 1.5 s, longer than the flight of 1.22 s, so the landing falls inside the wait.
    Frames(90);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(landings, 1);
}

TEST_F(Controller, HoldingJumpJumpsAgainOnTheFirstGroundedFrameAfterEachLanding) {
    Floor();
    Build();
    Frames(20);
    landings = 0;
    input->jumpInput = true;
    Frames(180);  // one flight lasts 2 x 6 / 9.81 = 1.22 s
    // Take-offs come at about 0, 1.22 and 2.45 s and landings at 1.22 and 2.45 s; the third flight
    // would end near 3.67 s, after the 3 s run.
    EXPECT_EQ(jumps, 3);
    EXPECT_EQ(landings, 2);
}

TEST_F(Controller, WalkingOffALedgeRaisesTheLeaveGroundEventAndTouchingDownOneLanding) {
    Box({0, -0.5f, 0}, {4, 1, 4});
    // Its top is at y = -3 and it spans z from 0 to 20, so it lies under the upper box's edge at z
    // = 2 and catches the body wherever it drops.
    Box({0, -3.5f, 10}, {20, 1, 20});
    Build();
    Frames(20);
    landings = 0;
    input->moveInput = {0, 1};
    // The edge is 2 units away, 0.4 s at full speed plus the smoothing, so 0.67 s is enough to be
    // over it.
    Frames(40);
    EXPECT_EQ(jumps, 1);
    // A fall of 3 units from rest lasts about 0.78 s, or 47 frames, well within these 80.
    Frames(80);
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(player->GetTransform()->Position().y, -3.0f + 0.9f, 0.1f);
}

TEST_F(Controller, AFallStopsGainingSpeedOnceThreeAndAHalfTimesItReachesTheCap) {
    // High up and with no floor below, so nothing interrupts the fall.
    Build({200, 500, 200});
    // Twelve seconds of gravity without a cap would give 9.81 x 12 = 118; the cap of 100 is met
    // after about 10.2 s.
    Frames(60 * 12);
    const float speed = controller->Velocity().Magnitude();
    EXPECT_GE(speed * 3.5f, 350.0f) << "with the default cap: 100 units per second";
    // The last step taken below the cap may still carry the speed past it by one frame of gravity,
    // 9.81 / 60 = 0.16.
    EXPECT_LT(speed, 100.0f + 9.81f / 60.0f + 1e-3f);
}

TEST_F(Controller, AHeadBumpStopsTheRiseAtOnce) {
    Floor();
    Box({0, 2.55f, 0}, {10, 0.5f, 10});  // the ceiling's underside 2.3 above the floor
    Build();
    Frames(20);
    landings = 0;
    input->jumpInput = true;
    Frames(1);
    input->jumpInput = false;
    int framesToBump = 0;
    // Waits for the contact instead of assuming a frame for it; the bound of 60 turns a missed
    // ceiling into a failure instead of an endless loop.
    while (controller->GetCollisionFlags() != Engine::CollisionFlags::Above && framesToBump < 60) {
        Frames(1);
        ++framesToBump;
    }
    ASSERT_EQ(controller->GetCollisionFlags(), Engine::CollisionFlags::Above)
        << "the head reaches the ceiling";
    // The head has about 0.5 of clearance, so the speed left at the contact is near sqrt(36 - 2 x
    // 9.81 x 0.5) = 5.1.
    EXPECT_GT(controller->Velocity().y, 3.0f) << "still rising fast when the head first touches";
    // The mover's hit in the next move sees the bump of the last one and ends the rise.
    Frames(1);
    EXPECT_EQ(controller->Velocity().y, 0.0f);
    Frames(1);
    EXPECT_LT(controller->Velocity().y, 0.0f) << "falling from the next frame on";
    int framesToLand = 0;
    while (landings == 0 && framesToLand < 120) {
        Frames(1);
        ++framesToLand;
    }
    EXPECT_LT(player->GetTransform()->Position().y, 2.3f);
    // Half a metre of fall takes about 19 frames; pressed against the ceiling until the jump speed had
    // run out, it would take 40.
    EXPECT_LT(framesToLand, 25);
}

TEST_F(Controller, CrouchingEasesTheCapsuleToTheCrouchHeightAndBack) {
    Floor();
    Build();
    Frames(20);
    input->crouchInput = true;
    Frames(60);
    // Build sets no crouch height, so 1.5 is the controller's default, while 1.8 below is the
    // height given to the mover.
    EXPECT_NEAR(mover->Height(), 1.5f, 1e-3f);
    input->crouchInput = false;
    Frames(60);
    EXPECT_NEAR(mover->Height(), 1.8f, 1e-3f);
}

TEST_F(Controller, OnASlopeTheStepOffsetIsOffAndTheIntentFollowsTheGround) {
    Floor();
    // The low end is sunk into the floor, so the ramp's surface emerges at about z = 5.2 without a
    // kerb that the step offset would have to climb.
    Box({0, 0.5f, 8}, {6, 1, 10}, -20);  // a ramp rising toward +z
    Build();
    Frames(20);
    EXPECT_FALSE(controller->OnSlope());
    EXPECT_NEAR(mover->StepOffset(), 0.4f, 1e-5f);
    const Engine::Vector3 flat = controller->SlopeDirection();
    EXPECT_NEAR(flat.y, 0.0f, 1e-5f);

    input->moveInput = {0, 1};
    // 1.5 s of walking brings the body to about z = 7, past the foot of the ramp but short of its
    // upper end.
    Frames(90);
    EXPECT_TRUE(controller->OnSlope());
    EXPECT_NEAR(controller->SlopeAngle(), 20.0f, 0.5f);
    EXPECT_EQ(mover->StepOffset(), 0.0f);
    // Forward laid onto a 20 degree plane has a y part of about 0.32 to 0.34, depending on whether
    // it is normalised.
    EXPECT_GT(controller->SlopeDirection().y, 0.2f) << "forward projected onto the rising ground";
    EXPECT_FALSE(controller->OnMaxedAngleSlope()) << "20 degrees is within the slope limit";
    // The centre rests at about 0.9 on the flat floor, so 1.5 means some 0.6 of climb.
    EXPECT_GT(player->GetTransform()->Position().y, 1.5f) << "it walked up the ramp";
}

TEST_F(Controller, AStickPushedAfterStandingOnARampFollowsTheGroundFromItsFirstFrame) {
    Floor();
    Box({0, 0.5f, 6}, {6, 1, 14}, -20);  // a ramp rising toward +z, the body standing on it
    Build({0, 2.5f, 6});
    // The ramp's surface is near y = 1 at z = 6, so the drop from 2.5 lasts about 0.55 s, or 33
    // frames.
    Frames(40);
    ASSERT_TRUE(mover->IsGrounded());
    ASSERT_TRUE(controller->OnSlope());
    EXPECT_EQ(controller->DesiredVelocity(), Engine::Vector3::Zero()) << "standing: no intent";
    input->moveInput = {0, 1};
    Frames(1);
    // The intent was zero one frame earlier, so a rising intent here must come from the ground
    // under the body and not from earlier movement.
    EXPECT_GT(controller->DesiredVelocity().y, 0.0f) << "up along the ramp at once";
    EXPECT_GT(controller->DesiredVelocity().z, 0.0f);
    input->moveInput = {};
    // Lets the forward speed die away before the stick is pushed sideways.
    Frames(40);
    input->moveInput = {1, 0};
    Frames(1);
    EXPECT_GT(controller->DesiredVelocity().x, 0.0f) << "sideways along the ramp";
}

TEST_F(Controller, TheViewYawsTheOrientationAndPitchesTheRigWithinTheLimits) {
    Floor();
    Build();
    Frames(2);
    input->lookInput = {10, -100};  // right, and down past the limit
    Frames(1);
    // Nothing else clears the record here, so a value left in place would be added again on the
    // next frame.
    input->lookInput = {};
    EXPECT_FLOAT_EQ(controller->YRotation(), 10);
    // Look y counts against the pitch: -100 asks for +100, and the clamp leaves 90.
    EXPECT_FLOAT_EQ(controller->XRotation(), 90) << "clamped at maximumX";
    EXPECT_TRUE(controller->MaxedCameraRotation());
    // The orientation takes the yaw alone, while the rig below takes pitch and yaw; the body's own
    // transform takes neither.
    EXPECT_TRUE(Engine::Quaternion::ApproximatelyEqual(controller->Orientation()->LocalRotation(),
                                                       Engine::Quaternion::Euler(0, 10, 0)));
    EXPECT_TRUE(Engine::Quaternion::ApproximatelyEqual(controller->CameraRig()->LocalRotation(),
                                                       Engine::Quaternion::Euler(90, 10, 0)));
    EXPECT_EQ(player->GetTransform()->Rotation(), Engine::Quaternion::Identity());

    input->lookInput = {0, 20};
    Frames(1);
    input->lookInput = {};
    // Counted from the clamped 90, so 90 - 20 = 70; had the excess been kept, 100 - 20 would give
    // 80.
    EXPECT_FLOAT_EQ(controller->XRotation(), 70);
    EXPECT_FALSE(controller->MaxedCameraRotation());

    // The rig stands at head height: body centre + half the capsule + the offset.
    const Engine::Vector3 rig = controller->CameraRig()->Position();
    EXPECT_NEAR(rig.y - player->GetTransform()->Position().y, 0.9f - 0.2f, 1e-4f);
}

TEST_F(Controller, PitchBeyondEightyNineDegreesCountsAsMaxedWhateverTheLimits) {
    Floor();
    // The limits are moved away from 90 so that reaching a limit and being maxed can be told
    // apart.
    Build({0, 0, 0}, R"(, "maximumX": 120, "minimumX": -60)");
    Frames(2);
    // Gives a pitch of 89.5, past 89 yet 30 short of the upper limit.
    input->lookInput = {0, -89.5f};
    Frames(1);
    EXPECT_TRUE(controller->MaxedCameraRotation());
    input->lookInput = {0, 200};
    Frames(1);
    input->lookInput = {};
    // 89.5 - 200 = -110.5 is clamped to -60. The pitch then sits exactly on its limit and still
    // does not count as maxed.
    EXPECT_FLOAT_EQ(controller->XRotation(), -60);
    EXPECT_FALSE(controller->MaxedCameraRotation());
}

TEST_F(Controller, SpeedAndShacklesCardsScaleTheHorizontalSpeedForTheBodysLife) {
    Floor();
    Build();
    Frames(20);
    const CardConfig speed = Card(kSpeed, 1.2f);
    const CardConfig shackles = Card(kShackles, 0.5f);
    const CardConfig foreignSpeed = Card(kSpeed, 3.0f);
    Use(EMatchMemberTeam::Team2, {&foreignSpeed});  // the opponents' Speed is not the player's
    Use(EMatchMemberTeam::Team1, {&speed});
    EXPECT_FLOAT_EQ(controller->MovementSpeedMultiplier(), 1.2f);
    input->moveInput = {0, 1};
    Frames(60);
    // 5 x 1.2 = 6; had the opponents' factor of 3 counted too, the speed would be 18.
    EXPECT_NEAR(Horizontal(), 6.0f, 2e-2f);
    // Shackles works on the side opposite its owner, and the Speed card stays in force beside it:
    // 5 x 1.2 x 0.5 = 3.
    Use(EMatchMemberTeam::Team2, {&shackles});
    Frames(60);
    EXPECT_NEAR(Horizontal(), 3.0f, 2e-2f);
    EXPECT_NEAR(controller->Velocity().y, -9.81f * 0.5f, 1e-4f) << "the vertical part is not scaled";
}

TEST_F(Controller, IceBulletsSlowTheBodyForTheCardsDurationAfterAnEnemyHit) {
    Floor();
    Build();
    Frames(20);
    const CardConfig speed = Card(kSpeed, 1.2f);
    // Value 0.5 is the factor and duration 2 the seconds, which make 120 frames.
    const CardConfig ice = Card(kIceBullets, 0.5f, 2.0f);
    Use(EMatchMemberTeam::Team1, {&speed});
    Use(EMatchMemberTeam::Team2, {&ice});
    input->moveInput = {0, 1};

    // Tried before the enemy's hit, because afterwards the factor would already be 0.5 and would
    // prove nothing.
    controller->OnDamageReceived(player->GetComponent<Quenra::Vexhold::Actor>());  // own side: nothing
    EXPECT_FLOAT_EQ(controller->SlowdownMultiplier(), 1.0f);
    controller->OnDamageReceived(enemy);
    EXPECT_FLOAT_EQ(controller->SlowdownMultiplier(), 0.5f);
    Frames(60);
    EXPECT_NEAR(Horizontal(), 3.0f, 2e-2f) << "factor 1.2 x 0.5";
    // 60 + 65 = 125 frames, just past the 120 of the card.
    Frames(65);
    EXPECT_FLOAT_EQ(controller->SlowdownMultiplier(), 1.0f);
}

TEST_F(Controller, ASecondHitDuringBerserkKeepsTheFactorAndRestartsTheFullDuration) {
    Floor();
    Build();
    Frames(20);
    const CardConfig berserk = Card(kBerserk, 1.5f, 2.0f);
    Use(EMatchMemberTeam::Team1, {&berserk});
    controller->OnDamageReceived(enemy);
    EXPECT_FLOAT_EQ(controller->BerserkMultiplier(), 1.5f);
    // The second hit comes 30 frames before the first one's 120 would run out.
    Frames(90);
    controller->OnDamageReceived(enemy);
    Frames(90);  // 3 s after the first hit, 1.5 s after the second
    // 1.5 and not 1.5 x 1.5 = 2.25, so hits do not stack; without the restart the factor would
    // have been back at 1 since frame 120.
    EXPECT_FLOAT_EQ(controller->BerserkMultiplier(), 1.5f);
    // The second hit's time ends at frame 90 + 120 = 210, and this reaches 215.
    Frames(35);
    EXPECT_FLOAT_EQ(controller->BerserkMultiplier(), 1.0f);

    // Comes last, when the factor is back at 1, so that any reaction would be visible.
    player->GetComponent<Quenra::Vexhold::HealthSystem>()->SetHealth(0);  // dead: no reaction
    controller->OnDamageReceived(enemy);
    EXPECT_FLOAT_EQ(controller->BerserkMultiplier(), 1.0f);
}

TEST_F(Controller, TheRoundStartRevealsTheMostExpensiveTeamCardAndTheWeaponsReturnAfterTheBreak) {
    Floor();
    Build();
    Frames(2);
    // Listed first but with fewer shards, so the choice cannot simply be the head of the list.
    const CardConfig cheap = Card(kSpeed, 1.1f, 0, 2);
    const CardConfig first = Card(kBerserk, 1.5f, 2, 5);
    const CardConfig second = Card(kHealthyJumps, 3, 0, 5);
    Use(EMatchMemberTeam::Team1, {&cheap, &first, &second});
    EXPECT_EQ(controller->ActivatedCard(), &first) << "the first of equal shards";
    Engine::SceneObject* weapons = player->FindChild("CameraRig/Camera/WeaponHolder");
    Engine::SceneObject* hands = player->FindChild("CameraRig/Camera/CardHands");
    // Using the cards already hides the weapons; the hands wait for the round to start.
    EXPECT_FALSE(weapons->IsActive());
    EXPECT_FALSE(hands->IsActive());

    Morvent::EventBus::RoundStarted.Invoke();
    EXPECT_TRUE(hands->IsActive());
    EXPECT_TRUE(hands->FindChild("Before")->IsActive());
    EXPECT_FALSE(hands->FindChild("After")->IsActive());
    auto* events = hands->GetComponent<Morvent::Animations::AnimationEventsInterceptor>();
    // Exactly one subscription per event, so a single break cannot be handled twice.
    EXPECT_EQ(events->SubscriberCount("Break"), 1u);
    EXPECT_EQ(events->SubscriberCount("BreakSound"), 1u);

    // These hands have no clip, so the test fires the events itself. Each handler unsubscribes on
    // its first call.
    events->FireEvent("BreakSound");
    EXPECT_EQ(events->SubscriberCount("BreakSound"), 0u);
    events->FireEvent("Break");
    EXPECT_EQ(events->SubscriberCount("Break"), 0u);
    EXPECT_FALSE(hands->FindChild("Before")->IsActive());
    EXPECT_TRUE(hands->FindChild("After")->IsActive());
    // One second after the break the hands are still up; ten more frames make 1.17 s, just past
    // the 1.1 s delay.
    Frames(60);
    EXPECT_TRUE(hands->IsActive());
    Frames(10);
    EXPECT_FALSE(hands->IsActive()) << "1.1 s after the break";
    EXPECT_TRUE(weapons->IsActive());
}

TEST_F(Controller, WithoutTeamCardsThereIsNoRevealAndTheWeaponsStay) {
    Floor();
    Build();
    Frames(2);
    // The empty list still goes through UseCards, so this covers a team that plays nothing, not a
    // missing call.
    Use(EMatchMemberTeam::Team1, {});
    Morvent::EventBus::RoundStarted.Invoke();
    EXPECT_TRUE(player->FindChild("CameraRig/Camera/WeaponHolder")->IsActive());
    EXPECT_FALSE(player->FindChild("CameraRig/Camera/CardHands")->IsActive());
}

TEST_F(Controller, TheBaseSpeedsStayWhileTheSpeedsInForceFollowSetSpeed) {
    Floor();
    Build();
    Frames(20);
    // Three values that differ from each other and from the defaults, so a mix-up of the speeds
    // would show.
    controller->SetSpeed(2, 3, 4);
    input->moveInput = {0, 1};
    Frames(60);
    EXPECT_NEAR(Horizontal(), 2.0f, 1e-2f);
    // 5, 10 and 11 are the controller's defaults, as Build sets no speeds.
    EXPECT_FLOAT_EQ(controller->WalkSpeed(), 5);
    EXPECT_FLOAT_EQ(controller->SprintSpeed(), 10);
    EXPECT_FLOAT_EQ(controller->TacticalSprintSpeed(), 11);
    // The stick is still pushed, so the speed climbs from 2 back to the base 5 without new input.
    controller->ResetSpeed();
    Frames(60);
    EXPECT_NEAR(Horizontal(), 5.0f, 1e-2f);
}

// The firearm's trigger and shot: the fire-rate gate, the fire modes with the touch hub's fire events, the
// pause, pellets with and without alwaysApplyFire and with a pellet delay, the holder's speeds, the per-shot
// rumble, the projectile mechanism without a template, and a gun without a preset.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Managers/PauseMenu.h"
#include "Vexhold/Scripts/Weapons/GamepadManager.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Kettrel::MobileInput::MobileInputController;
using Quenra::Vexhold::Firearm;
using Quenra::Vexhold::FireMode;

// Fires the gun either by calling Fire or by holding the hub's trigger over a number of frames,
// and counts shots by the rounds that leave the magazine. Fire obeys a gate, a point in game time
// that each shot moves forward, so tests let frames pass between shots they expect to succeed.
// SetUp creates the hub before the match starts, and PressFire and ReleaseFire keep its held flag
// and its events in step. Other tests watch what a shot or the gun's state does to the holder's
// speeds, the gamepad and the log.
class FirearmFiring : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        hub = SceneObject::Create("TouchHub")->AddComponent<MobileInputController>();
    }
    // The flag is set before the event goes out, so a handler that reads it already sees the
    // trigger held. Both are needed for a full press, because some fire modes follow the flag
    // alone.
    void PressFire() {
        hub->isFiring = true;
        hub->FireStarted.Invoke();
    }
    void ReleaseFire() {
        hub->isFiring = false;
        hub->FireEnded.Invoke();
    }
    // Rounds fired during `frames` frames with the trigger held.
    int RoundsFiredHolding(int frames) {
        // The result is a difference in magazine count, so it equals the shots only while no
        // reload happens and the magazine holds more rounds than the trigger can spend in that
        // time.
        const int before = Gun()->RemainingAmmoCount();
        PressFire();
        Frames(frames);
        ReleaseFire();
        // Gives the gun a frame to notice the release before counting, so the next call starts
        // with an idle trigger.
        Frames(1);
        return before - Gun()->RemainingAmmoCount();
    }
    MobileInputController* hub = nullptr;
};

// Four frames last 0.067 s, short of the 0.072 s gate, and five last 0.083 s. Shots therefore fall
// in frames 1, 6, 11 and so on up to 56, which makes 12.
TEST_F(FirearmFiring, HoldingTheTriggerFiresAtMostOneShotPerFireInterval) {
    preset->fireRate = 833.0f;  // 60 / 833 = 0.072 s between shots
    preset->reserve = 30;
    StartMatch();
    // One second at 60 frames per second: the gate opens 0.072 s after a shot, so the next shot comes in
    // the fifth frame after it (0.083 s), never sooner.
    EXPECT_EQ(RoundsFiredHolding(60), 12);

    preset->fireRate = 7200.0f;  // faster than the frame rate
    // Lets the gate set at the old rate run out. At 7200 a minute the interval is 60 / 7200 =
    // 0.0083 s, half a frame, so each of the ten frames fires once and the missed half intervals
    // are not made up.
    Wait(0.5f);
    EXPECT_EQ(RoundsFiredHolding(10), 10) << "one shot per frame at most";
}

// The time must be strictly past the gate. The interval equals one frame, so the second attempt
// lands exactly on the gate and is refused, and the one after it passes.
TEST_F(FirearmFiring, AShotExactlyAtTheGateTimeDoesNotFire) {
    preset->fireRate = 60.0f;
    preset->fireRateUnit = Quenra::Vexhold::FireRateUnit::RoundPerSecond;
    StartMatch();
    Gun()->Fire();
    ASSERT_EQ(Gun()->RemainingAmmoCount(), 29);
    // FireTimer holds the time at which the gate opens, not the time of the last shot.
    EXPECT_NEAR(Gun()->FireTimer() - Engine::Time::Now(), 1.0f / 60.0f, 1e-6f);
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29) << "the same instant";
    Frames(1);  // one frame is exactly the interval: not strictly later
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29);
    Frames(1);
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 28);
}

// Dividing by a rate of 0 would put the gate at infinity and block the gun after its first shot.
// It must stay finite and let the next frame's shot through: 30 - 2 = 28.
TEST_F(FirearmFiring, AZeroFireRateNeverBlocksTheGate) {
    preset->fireRate = 0.0f;
    StartMatch();
    Gun()->Fire();
    Frames(1);
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 28);
    EXPECT_TRUE(std::isfinite(Gun()->FireTimer()));
}

// A gun that fired once per press would spend a single round here, however long the trigger was
// held.
TEST_F(FirearmFiring, SemiAutoKeepsFiringWhileTheButtonIsHeld) {
    preset->fireMode = FireMode::SemiAuto;
    StartMatch();
    EXPECT_GT(RoundsFiredHolding(30), 2) << "semi-automatic is limited only by the fire rate";
}

TEST_F(FirearmFiring, SelectiveSwitchesModesAndItsSemiAutoFollowsTheHeldFlag) {
    preset->fireMode = FireMode::Selective;
    StartMatch();
    int modeChanges = 0;
    // Counts the event apart from the mode itself, so one press of the switch must report exactly
    // one change.
    Gun()->Events().OnFireModeChange.handlers.Add([&] { ++modeChanges; });
    EXPECT_EQ(Gun()->CurrentSelectiveFireMode(), FireMode::Auto);
    Gun()->GetItemInput()->fireModeSwitchInput = true;
    Frames(1);
    // The switch flag is up for one frame only, which stands for a single press.
    Gun()->GetItemInput()->fireModeSwitchInput = false;
    EXPECT_EQ(Gun()->CurrentSelectiveFireMode(), FireMode::SemiAuto);
    EXPECT_EQ(modeChanges, 1);
    // SemiAuto follows the hub's held flag even without the start event.
    hub->isFiring = true;
    Frames(1);
    EXPECT_TRUE(Gun()->IsFiring);
    hub->isFiring = false;
    Frames(1);
    EXPECT_FALSE(Gun()->IsFiring);
}

// A shot refused by the pause must leave the gate where it was; otherwise the pause would delay
// the first shot after it.
TEST_F(FirearmFiring, ThePauseMenuStopsThePlayersShotsWithoutMovingTheGate) {
    StartMatch();
    auto* pause = SceneObject::Create("Pause")->AddComponent<Quenra::Vexhold::PauseMenu>();
    Frames(1);
    pause->Pause();
    const float gate = Gun()->FireTimer();
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 30);
    EXPECT_FLOAT_EQ(Gun()->FireTimer(), gate);
    // The direct call above tests Fire itself; holding the trigger tests the rule that decides
    // whether the gun is firing at all.
    EXPECT_EQ(RoundsFiredHolding(5), 0) << "the firing rule asks the framework's pause test too";
    pause->Resume();
    // Comes right after Resume with no frame between, so the shot has to be allowed at once.
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29);
}

// The field rounds is what one trigger shot of eight pellets takes from the magazine of 30: 1 when
// the pellets share a shot, 8 when each is applied as a full one.
struct PelletCase {
    bool alwaysApplyFire;
    int rounds;
};

class FirearmPellets : public FirearmFiring, public testing::WithParamInterface<PelletCase> {};

TEST_P(FirearmPellets, OneTriggerShotOfEightPelletsCostsOneRoundUnlessEveryPelletIsAFullShot) {
    const PelletCase& c = GetParam();
    preset->shotCount = 8;
    preset->alwaysApplyFire = c.alwaysApplyFire;
    StartMatch();
    int fires = 0;
    Gun()->Events().OnFire.handlers.Add([&] { ++fires; });
    PressFire();
    Frames(1);
    EXPECT_EQ(fires, 1) << "one fire event for the trigger shot, not one per pellet";
    EXPECT_EQ(30 - Gun()->RemainingAmmoCount(), c.rounds);
    // Shots counts pellets, so it is 8 in both rows even though the ammunition cost differs.
    EXPECT_EQ(Gun()->Shots(), 8);
    ReleaseFire();
    Frames(1);
    EXPECT_EQ(fires, 1) << "no fire event once the trigger is released";
    EXPECT_EQ(Gun()->Shots(), 0) << "the frame loop starts the next shot's count";
}

INSTANTIATE_TEST_SUITE_P(FullShotsOrNot, FirearmPellets,
                         testing::Values(PelletCase{false, 1}, PelletCase{true, 8}),
                         [](const testing::TestParamInfo<PelletCase>& row) {
                             // The names give readable test output; googletest requires them to be
                             // unique and free of spaces.
                             return row.param.alwaysApplyFire ? "EveryPelletAFullShot" : "OneShotOfPellets";
                         });

// With three pellets 0.1 s apart, Fire sends the first and leaves a pending FireDone call for the
// next. Each pellet is a full shot here, so the magazine shows how many have gone: 29, 28, 27.
TEST_F(FirearmFiring, DelayedPelletsFollowByNameAndANewPelletCancelsAPendingOne) {
    preset->shotCount = 3;
    preset->shotDelay = 0.1f;
    preset->alwaysApplyFire = true;
    StartMatch();
    Gun()->Fire();
    EXPECT_EQ(Gun()->Shots(), 1);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29);
    EXPECT_TRUE(Gun()->IsCallPending("FireDone"));
    Wait(0.1f);
    // The wait ends right at the due time, so one more frame makes sure that the second pellet has
    // been fired.
    Frames(1);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 28);
    Wait(0.12f);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 27);
    EXPECT_FALSE(Gun()->IsCallPending("FireDone")) << "the third pellet schedules none";

    // A pellet fired while one is pending cancels it: only the newest pellet's follow-up comes.
    Wait(0.2f);
    Gun()->Fire();
    ASSERT_TRUE(Gun()->IsCallPending("FireDone"));
    // Fires the second pellet by hand while its own call is still pending: 26 becomes 25. The old
    // call must go, and the third pellet's call takes its place; if both ran, more than one round
    // could follow, not the single one that gives 24.
    Gun()->FireDone();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 25);
    Wait(0.12f);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 24);
}

// Aiming puts the aim speed in place of the others. Firing then wins over aiming, whose input is
// still set: the speeds become 4, not 3.
TEST_F(FirearmFiring, TheHoldersSpeedsFollowFiringAndAiming) {
    preset->Movement_WalkSpeed = 5.0f;
    preset->Movement_RunSpeed = 10.0f;
    preset->Movement_TacticalSprintSpeed = 12.0f;
    preset->Movement_AimWalkSpeed = 3.0f;
    preset->Movement_FireWalkSpeed = 4.0f;
    StartMatch();
    RecordingController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->walkSpeed, 5.0f);
    EXPECT_FLOAT_EQ(controller->runSpeed, 10.0f);
    EXPECT_FLOAT_EQ(controller->sprintSpeed, 12.0f);
    Gun()->GetItemInput()->aimInput = true;
    Frames(1);
    EXPECT_FLOAT_EQ(controller->runSpeed, 3.0f);
    PressFire();
    Frames(2);
    EXPECT_FLOAT_EQ(controller->walkSpeed, 4.0f);
    EXPECT_FLOAT_EQ(controller->sprintSpeed, 4.0f);
    // The count is compared before and after, since earlier resets do not matter; deactivation
    // must add exactly one, at once and without a frame.
    const int resets = controller->resets;
    Gun()->Owner()->SetActive(false);
    EXPECT_EQ(controller->resets, resets + 1) << "a put-away gun hands the speeds back";
}

// The preset's left amount drives the low-frequency motor and its right amount the high-frequency
// one. The checks at 0.05 s and 0.12 s lie on either side of the 0.1 s duration.
TEST_F(FirearmFiring, EveryShotRumblesThePadWithThePresetsMotorsUntilItsDurationEnds) {
    preset->gamepadVibrationAmountRight = 0.6f;
    preset->gamepadVibrationAmountLeft = 0.3f;
    preset->gamepadVibrationDuration = 0.1f;
    gamepad = std::make_unique<TestGamepad>();
    // Hands over a raw pointer while the fixture's member keeps ownership, so the pad must stay
    // alive for as long as it is current.
    Engine::Gamepad::SetCurrent(gamepad.get());
    SceneObject::Create("Rumble")->AddComponent<Quenra::Vexhold::GamepadManager>();
    StartMatch();
    ASSERT_NE(Quenra::Vexhold::GamepadManager::Instance(), nullptr);
    Gun()->Fire();
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.3f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.6f);
    Wait(0.05f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.6f);
    Wait(0.07f);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.0f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.0f);
}

// The absence of a projectile is found only after the shot has been accepted, so the round is gone
// although nothing flies.
TEST_F(FirearmFiring, AProjectileGunWithoutATemplateLogsAndStillSpendsTheRound) {
    preset->shootingMechanism = Quenra::Vexhold::ShootingMechanism::Projectiles;
    StartMatch();
    Gun()->Fire();
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29);
    EXPECT_TRUE(log.Contains(
        "TestRifle's projectile field is null, the firearm will not fire assign it and try again."));
}

// Without a preset there is no capacity, rate or pattern to read, so frames and a direct Fire call
// must pass without using one, and the magazine stays at 0.
TEST_F(FirearmFiring, AGunWithoutAPresetStaysInertAndSaysSoEveryFrame) {
    StartMatch();
    SceneObject* bare =
        Engine::Instantiate(Template(R"({"name": "Bare", "components": [{"type": "Firearm"}]})"));
    // Checked before any frame runs, so this message comes from creating the gun; the longer one
    // below is looked for after two frames.
    EXPECT_TRUE(log.Contains("Firearm is not setup due to null preset"));
    auto* gun = bare->GetComponent<Firearm>();
    Frames(2);
    gun->Fire();
    EXPECT_EQ(gun->RemainingAmmoCount(), 0);
    EXPECT_TRUE(
        log.Contains("Firearm on Bare has no preset. Firearm wouldn't function please stop play mode and "
                     "assign preset in order to function correctly."));
}

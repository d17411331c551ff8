// The magazine and its reserve pool: timed reloads completed by a delayed call, their cancellation by
// shots and by putting the gun away, the automatic reload, the unlimited pool of a gun without an
// inventory pool, the QuickHands, MoreAmmo and BigMagazine cards, scripted reload steps, and guards for a
// zero capacity and a zero reload factor.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameAssets/Scripts/Cards/ECardType.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "Vexhold/Scripts/Weapons/WeaponEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Morvent::Cards::ECardType;
using Quenra::Vexhold::Firearm;

namespace {

// Sets up guns with chosen magazine and pool counts, asks for reloads and checks both counts
// before and after the expected moment. A timed reload waits on the pending ApplyReload call,
// while a scripted one is moved along by operations sent to the model's WeaponEvents. Cards raised
// before StartMatch act on the gun as it starts, and those raised later act on it at once. The
// animator controller defined first must be registered under its path before a model that names it
// is created.
constexpr const char* kControllerPath = "Animations/Test/Gun";
// The two-second Reload state does not set the length of a timed reload: with this controller and
// no speed-up, the gun still finishes after 1.6 seconds.
constexpr const char* kGunController = R"({
    "type": "AnimatorController",
    "parameters": [{"name": "Is Reloading", "type": "Bool"}, {"name": "Ammo", "type": "Int"},
                   {"name": "ADS Amount", "type": "Float"}, {"name": "Sprint Amount", "type": "Float"},
                   {"name": "RechargeSpeed", "type": "Float"}, {"name": "ReloadSpeed", "type": "Float"}],
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Fire", "length": 0.1},
                           {"name": "Reload", "length": 2}, {"name": "Recharging", "length": 0.5}]}]
})";
// A model child with the animator and the animation-event receiver.
constexpr const char* kModel = R"(, {"name": "Model", "components": [
    {"type": "Animator", "controller": "Animations/Test/Gun"}, {"type": "WeaponEvents"}]})";

}  // namespace

class FirearmReload : public WeaponTest {
protected:
    // Registers the controller before any test body runs, because kModel's Animator refers to it
    // by path. If the text does not parse, the fatal assertion keeps the test body from running
    // and prints the parser's message.
    void SetUp() override {
        WeaponTest::SetUp();
        std::string error;
        std::shared_ptr<Engine::AnimatorController> controller =
            Engine::AnimatorController::FromText(kGunController, &error);
        ASSERT_TRUE(controller) << error;
        Engine::Resources::Put(kControllerPath, controller);
        putPaths.emplace_back(kControllerPath);
    }
    // For tests that need the Animator or WeaponEvents; the others start without a model, so
    // reloading must also work with no animator to drive.
    void StartWithModel(int pool) { StartMatch(pool, "", kModel); }
    // Returns -1 when the gun has no ammo profile. A real pool can go negative too, as MoreAmmo
    // shows with -20, so a negative result alone does not mean the profile is absent.
    int Pool() const { return Gun()->GetAmmoProfile() != nullptr ? Gun()->GetAmmoProfile()->amount : -1; }
    Engine::Animator* GunAnimator() const { return Gun()->GetAnimator(); }
};

// The rounds moved are the smaller of the free space and the pool. With 10 of 30 loaded and 5 in
// the pool, min(20, 5) = 5, which gives 15 and 0; with 100 in the pool, 20 move, which gives 30
// and 80.
struct TimedReloadCase {
    int magazine;
    int pool;
    float seconds;
    int magazineAfter;
    int poolAfter;
};

class FirearmTimedReload : public FirearmReload, public testing::WithParamInterface<TimedReloadCase> {};

TEST_P(FirearmTimedReload, ATimedReloadTakesItsTimeAndMovesWhatThePoolHas) {
    const TimedReloadCase& c = GetParam();
    // The preset's reserve is the number of rounds the gun starts with in its magazine, not the
    // pool; the pool is the argument of StartMatch.
    preset->reserve = c.magazine;
    StartMatch(c.pool);
    Gun()->Reload();
    EXPECT_TRUE(Gun()->IsReloading);
    EXPECT_TRUE(Gun()->IsCallPending("ApplyReload"));
    // The two waits bracket the due time by 0.05 s on each side, so a reload that is early or late
    // fails, and rounds must arrive in one step at the end.
    Wait(c.seconds - 0.05f);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), c.magazine) << "not yet";
    Wait(0.1f);
    EXPECT_FALSE(Gun()->IsReloading);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), c.magazineAfter);
    EXPECT_EQ(Pool(), c.poolAfter);
}

INSTANTIATE_TEST_SUITE_P(MagazineAndPool, FirearmTimedReload,
                         testing::Values(
                             // the empty reload time from an empty magazine
                             TimedReloadCase{0, 100, 2.13f, 30, 70}, TimedReloadCase{10, 100, 1.6f, 30, 80},
                             TimedReloadCase{10, 5, 1.6f, 15, 0}));

TEST_F(FirearmReload, ARequestOnAFullMagazineIsIgnored) {
    StartMatch(90);
    Gun()->Reload();
    EXPECT_FALSE(Gun()->IsReloading) << "full";
}

// The magazine is kept at 5 so that a full magazine cannot be the reason for the refusal.
TEST_F(FirearmReload, ARequestWithAnEmptyPoolIsIgnored) {
    preset->reserve = 5;
    StartMatch(0);
    Gun()->Reload();
    EXPECT_FALSE(Gun()->IsReloading) << "nothing in the pool";
}

// 1.0 + 0.65 = 1.65 s lies just past the 1.6 s due time counted from the first request; a
// restarted clock would not finish before 2.6 s.
TEST_F(FirearmReload, ARequestDuringAReloadDoesNotRestartItsClock) {
    preset->reserve = 5;
    StartMatch(90);
    Gun()->Reload();
    Wait(1.0f);
    Gun()->Reload();
    Wait(0.65f);
    EXPECT_FALSE(Gun()->IsReloading) << "the second request did not restart the clock";
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 30);
}

// The trigger is pressed once and never released, so the same press first starts the reload and
// then fires from the filled magazine.
TEST_F(FirearmReload, PullingTheTriggerOnAnEmptyMagazineReloadsAndFiresNothingUntilItCompletes) {
    auto* hub =
        Engine::SceneObject::Create("TouchHub")->AddComponent<Kettrel::MobileInput::MobileInputController>();
    preset->reserve = 0;  // a new preset's gun starts empty
    StartMatch(90);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 0);
    hub->isFiring = true;
    hub->FireStarted.Invoke();
    Frames(1);
    EXPECT_TRUE(Gun()->IsReloading);
    EXPECT_FALSE(Gun()->IsFiring);
    // Two seconds stay short of the 2.13 s empty reload, and no round may appear before it ends.
    // The next 0.3 s passes that point and leaves roughly 0.2 s for shots.
    Wait(2.0f);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 0);
    Wait(0.3f);
    EXPECT_LT(Gun()->RemainingAmmoCount(), 30) << "firing resumed at once";
    EXPECT_GT(Gun()->RemainingAmmoCount(), 25);
    // Exactly 90 - 30: the shots fired since then came out of the magazine and left the pool
    // alone.
    EXPECT_EQ(Pool(), 60);
}

// A cancelled reload must not complete later, so each half waits 2 s, beyond the 1.6 s the reload
// would have needed, before it checks the counts.
TEST_F(FirearmReload, AShotOrPuttingTheGunAwayCancelsAPendingReloadWithoutMovingRounds) {
    preset->reserve = 10;
    StartMatch(90);
    Gun()->Reload();
    Wait(0.5f);
    // The shot costs one of the 10 rounds and clears both the flag and the pending call at once,
    // with no frame in between.
    Gun()->Fire();
    EXPECT_FALSE(Gun()->IsReloading);
    EXPECT_FALSE(Gun()->IsCallPending("ApplyReload"));
    Wait(2.0f);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 9);
    EXPECT_EQ(Pool(), 90);

    Gun()->Reload();
    // Switching the object off drops the reload; switching it on again must neither resume it nor
    // leave the flag set.
    Gun()->Owner()->SetActive(false);
    Wait(2.0f);
    Gun()->Owner()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Gun()->IsReloading);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 9);
    EXPECT_EQ(Pool(), 90);
}

// A pool argument of -1 starts the gun without an inventory pool, and it gets a profile of its own
// holding 100 rounds. Three full reloads move 90 rounds, so a pool that was being reduced would
// show it from the first pass on.
TEST_F(FirearmReload, AGunWithoutAnInventoryPoolReloadsFromAnUnlimitedPool) {
    preset->reserve = 0;
    StartMatch(-1);
    ASSERT_NE(Gun()->GetAmmoProfile(), nullptr);
    EXPECT_EQ(Gun()->GetAmmoProfile()->data->Name, "No Ammo Data");
    for (int i = 0; i < 3; ++i) {
        Gun()->SetRemainingAmmoCount(0);
        Gun()->Reload();
        Wait(2.2f);
        EXPECT_EQ(Gun()->RemainingAmmoCount(), 30);
        EXPECT_EQ(Pool(), 100) << "a timed reload never reduces it";
    }
}

struct QuickHandsCase {
    float value;
    float seconds;
    float animationSpeed;
};

class FirearmQuickHands : public FirearmReload, public testing::WithParamInterface<QuickHandsCase> {};

TEST_P(FirearmQuickHands, QuickHandsScalesTheReloadTimeAndSpeedsUpItsAnimation) {
    const QuickHandsCase& c = GetParam();
    preset->reserve = 10;
    UseCard(ECardType::QuickHands, c.value);
    StartWithModel(90);
    Gun()->Reload();
    // Read straight after Reload, so the speed has to be set by the request itself, not by a later
    // frame.
    EXPECT_FLOAT_EQ(GunAnimator()->GetFloat("ReloadSpeed"), c.animationSpeed);
    Wait(c.seconds - 0.05f);
    EXPECT_TRUE(Gun()->IsReloading);
    Wait(0.1f);
    EXPECT_FALSE(Gun()->IsReloading);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 30);
}

// A value at or below 0 cannot scale a time; it counts as no card.
INSTANTIATE_TEST_SUITE_P(CardValues, FirearmQuickHands,
                         testing::Values(QuickHandsCase{0.5f, 0.8f, 2.0f}, QuickHandsCase{0.0f, 1.6f, 1.0f}));

// 30 * 1.5 = 45, and the 15 extra rounds are taken from the pool, 90 - 15 = 75, not created.
TEST_F(FirearmReload, MoreAmmoScalesTheMagazineFromThePool) {
    UseCard(ECardType::MoreAmmo, 1.5f);
    StartMatch(90);
    EXPECT_EQ(Gun()->MagazineCapacity(), 45);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 45);
    EXPECT_EQ(Pool(), 75);
}

// The whole pool becomes magazine space and rounds: 30 + 90 = 120. Scaling that by 1.5 would give
// 180, which must not happen.
TEST_F(FirearmReload, BigMagazinePoursThePoolInAndMoreAmmoDoesNothingAfterIt) {
    StartMatch(90);
    UseCard(ECardType::BigMagazine, 1.0f);
    EXPECT_EQ(Gun()->MagazineCapacity(), 120);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 120);
    EXPECT_EQ(Pool(), 0);
    UseCard(ECardType::MoreAmmo, 1.5f);  // raises BigMagazine again (an empty pool adds nothing) and MoreAmmo
    EXPECT_EQ(Gun()->MagazineCapacity(), 120) << "MoreAmmo does nothing after BigMagazine";
}

// Here both cards are raised before the gun starts, with MoreAmmo first, so the order in which
// they were picked does not decide the result.
TEST_F(FirearmReload, HeldTogetherBigMagazineAppliesBeforeMoreAmmo) {
    UseCard(ECardType::MoreAmmo, 1.5f);
    UseCard(ECardType::BigMagazine, 1.0f);
    StartMatch(90);
    EXPECT_EQ(Gun()->MagazineCapacity(), 120) << "held together, BigMagazine applies first";
}

// The capacity grows by the full 30 even though the pool has 10, so the pool ends at 10 - 30 =
// -20. Reloading must treat that as empty, or it would move a negative number of rounds.
TEST_F(FirearmReload, MoreAmmoAboveTheWholePoolLeavesItNegativeAndBlocksReloads) {
    UseCard(ECardType::MoreAmmo, 2.0f);
    StartMatch(10);
    EXPECT_EQ(Gun()->MagazineCapacity(), 60);
    EXPECT_EQ(Pool(), -20);
    // Makes room in the magazine, so that the negative pool is the only reason left for the
    // refusal.
    Gun()->SetRemainingAmmoCount(5);
    Frames(1);
    Gun()->Reload();
    EXPECT_FALSE(Gun()->IsReloading);
}

// In scripted mode the count passed with each Reload operation is what moves, with no delayed
// call: 24 + 4 = 28 from a pool of 20 leaves 16. The reload stays open across frames until the
// magazine is full.
TEST_F(FirearmReload, ScriptedReloadStepsMoveRoundsAndTheMagazineIsClampedToItsCapacity) {
    preset->reloadMethod = Quenra::Vexhold::ReloadType::Scripted;
    preset->reserve = 24;
    StartWithModel(20);
    auto* events = Gun()->Owner()->GetComponentInChildren<Quenra::Vexhold::WeaponEvents>();
    ASSERT_NE(events, nullptr);
    Gun()->Reload();
    EXPECT_TRUE(Gun()->IsReloading);
    EXPECT_TRUE(GunAnimator()->IsInState("Reload"));
    EXPECT_FALSE(Gun()->IsCallPending("ApplyReload")) << "the animation drives it";
    events->CallOperation("Reload", 4);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 28);
    EXPECT_EQ(Pool(), 16);
    Frames(1);
    EXPECT_TRUE(Gun()->IsReloading);
    // 28 + 5 = 33 is cut to 30 by the next frame, while the pool has already paid all 5.
    events->CallOperation("Reload", 5);  // more than fits
    Frames(1);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 30);
    EXPECT_EQ(Pool(), 11) << "the excess is lost from the magazine, not kept in the pool";
    EXPECT_FALSE(Gun()->IsReloading) << "a full magazine ends a scripted reload";
}

// With capacity 0 the filled share would be 0 / 0, which is not a number. The curve pattern reads
// that share, so the bad value would pass into the spread and the crosshair; the share is
// therefore 0, and both results must stay finite.
TEST_F(FirearmReload, AZeroCapacityGunHasAFiniteReserveShareAndNeverReloads) {
    preset->magazineCapacity = 0;
    preset->reserve = 0;
    auto curve = std::make_shared<Quenra::Vexhold::SprayPattern>();
    // Selects the curve branch, the one that depends on the magazine share.
    curve->random = false;
    preset->sprayPattern = curve;
    StartMatch(90);
    EXPECT_FLOAT_EQ(Gun()->GetReservePercentage(), 0.0f);
    const Engine::Vector3 spread = Gun()->GetSpread(Engine::Vector3::Forward());
    EXPECT_TRUE(std::isfinite(spread.x) && std::isfinite(spread.y) && std::isfinite(spread.z));
    Gun()->Reload();
    EXPECT_FALSE(Gun()->IsReloading);
    Frames(2);
    EXPECT_TRUE(std::isfinite(Gun()->CurrentSpray()));
}

// Recoil, spread and cartridge cases of the firearm, and the Damage card's gold look: the kick stays within
// its authored bounds and decays, the spray patterns keep shots within their amount, the crosshair blends
// hip and aim spread, cases fly out of the ejection port, and the gold material stays with the gun.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/Global.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "Vexhold/Scripts/Weapons/WeaponEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::Vector3;
using Quenra::Vexhold::Firearm;
using Quenra::Vexhold::SprayPattern;

// Calls the gun directly through ApplyRecoil, GetSpread and Fire, and checks the resulting
// vectors, objects and materials against the preset. Tests that change the preset do so before
// StartMatch; aim input, ammo counts, trigger events and the card follow once the gun exists. A
// kick is measured as the difference between two readings, since recoil builds on what is already
// there, and spread as the angle away from forward. Wait and Frames advance the game where a value
// must ease, decay or expire.
class FirearmRecoil : public WeaponTest {
protected:
    static std::shared_ptr<SprayPattern> Pattern(float amount) {
        auto pattern = std::make_shared<SprayPattern>();
        pattern->amount = amount;
        return pattern;
    }
    Quenra::Vexhold::FPSMotion* Motion() const { return Gun()->GetMotion(); }
};

// Fifty kicks are sampled because the y and z parts are random: each may differ from the static
// value by at most the preset's random amount, in either direction. The x part has no such freedom
// and must equal static plus recoil every time.
TEST_F(FirearmRecoil, HipKicksStayWithinTheirBoundsWithTheFirstRotationAxisInFull) {
    StartMatch();
    const Quenra::Vexhold::FirearmData& p = *preset;
    for (int i = 0; i < 50; ++i) {
        // Taken afresh on each pass, since earlier kicks are still in the accumulated recoil and
        // only the difference belongs to this one.
        const Vector3 before = Gun()->CurrentRecoilRotation();
        const Vector3 beforePosition = Gun()->CurrentRecoilPosition();
        Gun()->ApplyRecoil();
        const Vector3 kick = Gun()->CurrentRecoilRotation() - before;
        const Vector3 push = Gun()->CurrentRecoilPosition() - beforePosition;
        EXPECT_NEAR(kick.x, p.staticRecoilRotation.x + p.recoilRotation.x, 1e-3f);
        EXPECT_LE(std::abs(kick.y - p.staticRecoilRotation.y), std::abs(p.recoilRotation.y) + 1e-3f);
        EXPECT_LE(std::abs(kick.z - p.staticRecoilRotation.z), std::abs(p.recoilRotation.z) + 1e-3f);
        EXPECT_LE(std::abs(push.z - p.staticRecoilPosition.z), std::abs(p.recoilPosition.z) + 1e-4f);
    }
}

// Covers both halves of a kick's life: which vectors it is built from while aiming, and its return
// to rest without further calls.
TEST_F(FirearmRecoil, AimedKicksUseTheAimVectorsAndTheKickDecaysInPhysicsSteps) {
    StartMatch();
    // No frame runs between setting the flag and the kick, so ApplyRecoil has to take the aim
    // state as it is at the moment of the call.
    Gun()->GetItemInput()->aimInput = true;
    const Vector3 before = Gun()->CurrentRecoilRotation();
    Gun()->ApplyRecoil();
    const Vector3 kick = Gun()->CurrentRecoilRotation() - before;
    EXPECT_NEAR(kick.x, preset->staticRecoilRotationAim.x + preset->recoilRotationAim.x, 1e-3f);
    EXPECT_NEAR(kick.z, preset->staticRecoilRotationAim.z, 1e-3f) << "no random roll while aiming";

    // Half a second with no further shot is enough for both rotation and position to fall to
    // practically zero.
    Wait(0.5f);
    EXPECT_LT(Gun()->CurrentRecoilRotation().Magnitude(), 1e-3f);
    EXPECT_LT(Gun()->CurrentRecoilPosition().Magnitude(), 1e-4f);
}

// Goes through Fire, not ApplyRecoil, because the switch has to hold for a real shot.
TEST_F(FirearmRecoil, WithoutRecoilAShotKicksNothing) {
    preset->useRecoil = false;
    StartMatch();
    Gun()->Fire();
    EXPECT_FLOAT_EQ(Gun()->CurrentRecoilRotation().SqrMagnitude(), 0.0f);
}

// The hip pattern allows 3 degrees and the aim pattern 0.5, so a shot using the wrong one while
// aiming would soon break the tighter limit. The FPSMotion component is added because the aim
// pattern is used only on a gun that has one.
TEST_F(FirearmRecoil, RandomSpreadStaysWithinTheAmountInDegreesAndTheAimPatternNeedsWeaponMotion) {
    preset->sprayPattern = Pattern(3.0f);
    preset->aimSprayPattern = Pattern(0.5f);
    StartMatch(90, R"(, {"type": "FPSMotion"})");
    // A fixed seed makes the 300 directions repeatable, so the check on the widest angle cannot
    // pass on one run and fail on the next.
    Engine::Random::Seed(5);
    // The upper limit alone would also hold for a pattern that never deflects a shot; the widest
    // angle must pass 1.5, half the amount, to rule that out.
    float widest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const float angle = Vector3::Angle(Vector3::Forward(), Gun()->GetSpread(Vector3::Forward()));
        EXPECT_LE(angle, 3.0f + 1e-3f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 1.5f) << "the pattern really spreads";
    Gun()->GetItemInput()->aimInput = true;
    for (int i = 0; i < 100; ++i) {
        EXPECT_LE(Vector3::Angle(Vector3::Forward(), Gun()->GetSpread(Vector3::Forward())), 0.5f + 1e-3f);
    }
}

// With random off, the direction is pulled toward a target read from the curves at the magazine's
// filled fraction. The vertical curve feeds the target's x and the horizontal one stays 0, so a
// full magazine pulls sideways and an empty one has no target direction at all.
TEST_F(FirearmRecoil, ACurvePatternPullsTowardItsCurvesOverTheMagazineFraction) {
    auto pattern = Pattern(18.0f);  // a pull of 0.1
    pattern->random = false;
    pattern->vertical = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    pattern->horizontal = Engine::AnimationCurve::Constant(0, 1, 0);
    preset->sprayPattern = pattern;
    StartMatch();
    Gun()->SetRemainingAmmoCount(30);  // fraction 1: target (1, 0, 0)
    const Vector3 full = Gun()->GetSpread(Vector3::Forward());
    // The pull turns the direction by angle: 0.1 of the 90 degrees between forward and (1, 0, 0)
    // is 9. A straight blend to (0.1, 0, 0.9) would give only about 6.3 degrees.
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), full), 9.0f, 1e-2f) << "a tenth of the 90 degrees";
    EXPECT_GT(full.x, 0.0f);
    Gun()->SetRemainingAmmoCount(0);  // fraction 0: target zero, length shrinks only
    const Vector3 empty = Gun()->GetSpread(Vector3::Forward());
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), empty), 0.0f, 1e-3f);
    // Pulling (0, 0, 1) a tenth of the way to zero leaves (0, 0, 0.9). Callers that need a unit
    // direction must normalise it themselves.
    EXPECT_NEAR(empty.Magnitude(), 0.9f, 1e-3f) << "the result is not normalised";
}

// The gun stays at the hip throughout, so the aim amount of 1 must not show in either reading: 4 /
// 2 = 2 at rest, then 4.
TEST_F(FirearmRecoil, TheCrosshairSpreadIsHalfTheHipAmountAtTheHipAndTheFullHipAmountWhileFiring) {
    auto* hub =
        Engine::SceneObject::Create("TouchHub")->AddComponent<Kettrel::MobileInput::MobileInputController>();
    preset->sprayPattern = Pattern(4.0f);
    preset->aimSprayPattern = Pattern(1.0f);
    StartMatch(90, R"(, {"type": "FPSMotion"})");
    Wait(1.0f);
    EXPECT_NEAR(Gun()->CurrentSpray(), 2.0f, 1e-3f) << "half the hip amount, eased in";
    // The held flag and the start event are both given, as a real press would; one frame later the
    // full amount is there, with no easing on the way up.
    hub->isFiring = true;
    hub->FireStarted.Invoke();
    Frames(1);
    EXPECT_FLOAT_EQ(Gun()->CurrentSpray(), 4.0f);
}

// Without gravity and with a trigger collider, nothing but the ejection changes the case's
// velocity, so the reading reflects the gun alone.
TEST_F(FirearmRecoil, CasesFlyOutOfTheEjectionPortUnderTheCasingsHolderForFiveSeconds) {
    preset->casing = Template(R"({"name": "Case", "components": [{"type": "Rigidbody", "useGravity": false},
                                 {"type": "BoxCollider", "isTrigger": true}]})");
    preset->ejectionVelocity = 10.0f;
    StartMatch();
    Gun()->Fire();
    Engine::SceneObject* shell = world->FindObject("Case");
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(shell->Parent(), nullptr);
    EXPECT_EQ(shell->Parent()->Name(), "Casings");
    const Vector3 v = shell->GetComponent<Engine::Rigidbody>()->Velocity();
    // The sideways speed varies between 0.6 and 1 times the ejection velocity, here 6 to 10.
    EXPECT_GE(v.x, 6.0f - 1e-3f);
    EXPECT_LE(v.x, 10.0f + 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    Wait(5.1f);
    EXPECT_EQ(world->FindObject("Case"), nullptr);
}

// A manual gun must not drop a case when it fires; the case appears when the model's WeaponEvents
// receives ThrowShell. The null check after the shot also shows that the template itself is not
// found in the world under the name Case.
TEST_F(FirearmRecoil, AManualGunEjectsItsCaseOnlyByTheAnimationEvent) {
    preset->casing =
        Template(R"({"name": "Case", "components": [{"type": "Rigidbody", "useGravity": false}]})");
    preset->rechargingType = Quenra::Vexhold::RechargingType::Manual;
    StartMatch(90, "", R"(, {"name": "Model", "components": [{"type": "WeaponEvents"}]})");
    Gun()->Fire();
    EXPECT_EQ(world->FindObject("Case"), nullptr);
    auto* events = Gun()->Owner()->GetComponentInChildren<Quenra::Vexhold::WeaponEvents>();
    ASSERT_NE(events, nullptr);
    events->CallOperation("ThrowShell");
    EXPECT_NE(world->FindObject("Case"), nullptr);
}

// Three children separate the conditions of the swap: Body is the plain case, Spare is inactive
// and uses a skinned renderer, and Sight wears a material other than the target and must keep it.
TEST_F(FirearmRecoil, TheDamageCardGildsTheGunForGoodInactivePartsIncluded) {
    auto plain = std::make_shared<Engine::Material>();
    auto gold = std::make_shared<Engine::Material>();
    auto other = std::make_shared<Engine::Material>();
    Engine::Resources::Put("Materials/Test/Plain", plain);
    Engine::Resources::Put("Materials/Test/Gold", gold);
    Engine::Resources::Put("Materials/Test/Other", other);
    putPaths.insert(putPaths.end(), {"Materials/Test/Plain", "Materials/Test/Gold", "Materials/Test/Other"});
    StartMatch(90, "", R"(,
        {"name": "Body", "components": [{"type": "MeshRenderer", "materials": ["Materials/Test/Plain"]}]},
        {"name": "Spare", "active": false,
         "components": [{"type": "SkinnedMeshRenderer", "materials": ["Materials/Test/Plain"]}]},
        {"name": "Sight", "components": [{"type": "MeshRenderer", "materials": ["Materials/Test/Other"]}]})",
               R"(, "targetMaterial": "Materials/Test/Plain", "goldMaterial": "Materials/Test/Gold")");
    // Compares shared material pointers, so the test proves that the very gold object was
    // assigned, not a copy that looks alike.
    auto material = [&](const char* child) {
        return Gun()->Owner()->FindChild(child)->GetComponent<Engine::Renderer>()->SharedMaterial(0);
    };
    EXPECT_EQ(material("Body"), plain);
    UseCard(Morvent::Cards::ECardType::Damage, 0.5f);
    EXPECT_EQ(material("Body"), gold);
    EXPECT_EQ(material("Spare"), gold);
    EXPECT_EQ(material("Sight"), other);
    // The card is withdrawn and a frame runs, which gives the gun the chance to restore the plain
    // material if it were going to.
    Morvent::Global::CardsManager().DeactivateCards();
    Frames(1);
    EXPECT_EQ(material("Body"), gold) << "the round's end does not undo it";
}

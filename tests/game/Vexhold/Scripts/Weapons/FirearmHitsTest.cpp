// Firearm hit resolution through real shots of the player's test gun: the distance falloff applied twice,
// body parts and their kill credit, direct damageables, the hit callbacks and their fallbacks, the ignore
// marker, decals, impulses and death forces, the ExplosiveBullets card and the hit marker.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using Morvent::Cards::ECardType;
using Quenra::Vexhold::Firearm;

namespace {

// One log shared by all recorders, so the order of its entries is the order in which callbacks
// arrived across objects. It lives for the whole process and has to be emptied before each test.
std::vector<std::string>& CallbackLog() {
    static std::vector<std::string> log;
    return log;
}

// Records which hit callbacks reach it.
class HitRecorder : public Engine::Component,
                    public Quenra::Vexhold::IOnHit,
                    public Quenra::Vexhold::IOnAnyHit {
public:
    // The info may be null; the distance then keeps its earlier value, which is -1 until a hit has
    // supplied one.
    void OnHit(const Quenra::Vexhold::HitInfo* info) override {
        CallbackLog().push_back("OnHit:" + Owner()->Name());
        if (info != nullptr) lastDistance = info->raycastHit.distance;
    }
    void OnAnyHit(const Quenra::Vexhold::HitInfo*) override {
        CallbackLog().push_back("OnAnyHit:" + Owner()->Name());
    }
    float lastDistance = -1.0f;
};
// Implements just the parent fallback, so an entry from it proves that the search went up from the
// hit object.
class ParentRecorder : public Engine::Component, public Quenra::Vexhold::IOnHitInParent {
public:
    void OnHitInParent(const Quenra::Vexhold::HitInfo*) override {
        CallbackLog().push_back("OnHitInParent:" + Owner()->Name());
    }
};
// The counterpart for the search downwards. Keeping it a separate type prevents one component from
// answering to both fallbacks.
class ChildRecorder : public Engine::Component, public Quenra::Vexhold::IOnHitInChildren {
public:
    void OnHitInChildren(const Quenra::Vexhold::HitInfo*) override {
        CallbackLog().push_back("OnHitInChildren:" + Owner()->Name());
    }
};

}  // namespace

ENGINE_COMPONENT(HitRecorder)
ENGINE_COMPONENT(ParentRecorder)
ENGINE_COMPONENT(ChildRecorder)

class FirearmHits : public WeaponTest {
protected:
    // The base set-up has to come first, because it provides the preset changed here. Tests adjust
    // the preset further and then start the match. Both spray patterns are replaced, so shots fly
    // straight whether the player aims or not.
    void SetUp() override {
        WeaponTest::SetUp();
        CallbackLog().clear();
        // Straight shots: every pellet flies along the muzzle's forward.
        auto still = std::make_shared<Quenra::Vexhold::SprayPattern>();
        still->amount = 0.0f;
        preset->sprayPattern = still;
        preset->aimSprayPattern = still;
        preset->damage = 20.0f;
    }
    // A box in front of the player at distance `z` (its front face at z - 0.5), at eye height.
    SceneObject* Wall(float z, const std::string& name = "Wall") {
        SceneObject* wall = SceneObject::Create(name);
        wall->GetTransform()->SetPosition({0, 1.5f, z});
        wall->AddComponent<Engine::BoxCollider>();
        SyncPhysics();
        return wall;
    }
    // The frame after the shot lets deferred work finish before a test looks at the result. Tests
    // that need the state straight after the trigger call Fire themselves.
    void FireOnce() {
        Gun()->Fire();
        Frames(1);
    }
    // A linear fade times an inverted smoothstep, the expected value of one falloff pass. Half the
    // range gives 0.5 * 0.5 = 0.25 and the full range gives 0. It is not clamped, so the distance
    // must stay within the range.
    static float Falloff(float distance, float range) {
        const float t = distance / range;
        return (1.0f - t) * (1.0f - 3.0f * t * t + 2.0f * t * t * t);
    }
};

TEST_F(FirearmHits, HitscanDamageCarriesTheDistanceFalloffTwice) {
    StartMatch();
    ASSERT_FLOAT_EQ(preset->range, 100.0f);
    struct Case {
        float hitDistance;
        float damage;  // 20 x falloff squared, the falloff (1 - t)(1 - 3t^2 + 2t^3) at t = distance / range
    };
    // Torso hits (multiplier 1): the bot is raised so the ray meets its torso, whose front is 0.2 ahead. A
    // quarter of the range leaves about 40 percent, half the range 6.25 percent.
    const Case cases[] = {{1.0f, 19.5903f}, {25.0f, 8.00903f}, {50.0f, 1.25f}, {80.0f, 0.0086528f}};
    int slot = 5;
    for (const Case& c : cases) {
        PlaceBot(slot, {0, 0.6f, c.hitDistance + 0.2f});
        const float before = BotHealth(slot);
        Wait(0.2f);
        FireOnce();
        EXPECT_NEAR(before - BotHealth(slot), c.damage, 1e-3f) << "hit at " << c.hitDistance;
        PlaceBot(slot, {500, 0, 500});
        ++slot;
    }
}

// The bot stands 1 past the range in the line of fire, so nothing but the range limit protects it.
TEST_F(FirearmHits, ABodyBeyondTheRangeIsNotHitAtAll) {
    StartMatch();
    PlaceBot(5, {0, 0, preset->range + 1.0f});
    FireOnce();
    EXPECT_FLOAT_EQ(BotHealth(5), 100.0f);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29) << "the shot still costs its round";
}

// The offset puts the front of the head exactly 10 away. The falloff there is 0.8748, so the 20
// damage becomes about 15.3 after two passes and 30.6 with the head's multiplier of 2.
TEST_F(FirearmHits, AHeadHitAppliesThePartMultiplier) {
    StartMatch();
    PlaceBot(5, {0, 0, 10.0f + kHeadOffset});
    FireOnce();
    const float f = Falloff(10.0f, preset->range);
    EXPECT_NEAR(100.0f - BotHealth(5), 20.0f * f * f * 2.0f, 1e-3f);
}

// All eight pellets hit the same head, so some of them strike a body that is already dead. The
// credit must come once, from the pellet that kills, and must agree in the member's tally, the
// slot's tally and the event.
TEST_F(FirearmHits, PelletsThatHitABodyAfterItsDeathCreditTheKillOnce) {
    preset->shotCount = 8;
    // The preset's damage is the total for one shot and is shared among its pellets, hence the
    // factor of 8.
    preset->damage = 8 * 60.0f;  // 60 per pellet before falloff: the second head pellet kills
    StartMatch();
    EventRecorder<Quenra::Vexhold::Actor*> kills(Morvent::EventBus::KillAdded);
    PlaceBot(5, {0, 0, 2.0f + kHeadOffset});
    FireOnce();
    EXPECT_TRUE(Body(5)->IsDead());
    EXPECT_EQ(Member(0).Kill, 1);
    EXPECT_EQ(Slot(0)->Kills(), 1);
    EXPECT_EQ(kills.Count(), 1);
    EXPECT_EQ(Gun()->RemainingAmmoCount(), 29) << "eight pellets, one round";

    Wait(0.2f);
    FireOnce();
    EXPECT_EQ(Member(0).Kill, 1) << "a later shot at the dead body credits nothing";
}

// A health component on the hit object itself is damaged without going through a body. With health
// 1 the crate dies from about 18 damage at distance 5, yet the shooter's kill count must not move.
TEST_F(FirearmHits, ADirectDamageableTakesTheDamageWithoutKillCredit) {
    StartMatch();
    SceneObject* crate = Wall(5.5f, "Crate");
    auto* health = crate->AddComponent<Quenra::Vexhold::HealthSystem>();
    health->SetHealth(1.0f);
    Frames(1);
    FireOnce();
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(Member(0).Kill, 0);
}

// The exact comparison checks the order as well as the set of callbacks. A direct OnHit keeps the
// parent from being asked, although Holder has a recorder. The plain wall has no direct handler,
// so both fallbacks run, the child before the parent.
TEST_F(FirearmHits, TheDirectCallbackWinsOverTheParentFallbackAndAChildFallbackIsFound) {
    StartMatch();
    SceneObject* holder = SceneObject::Create("Holder");
    holder->AddComponent<ParentRecorder>();
    SceneObject* target = Wall(5.5f, "Target");
    target->SetParent(holder);
    target->AddComponent<HitRecorder>();
    FireOnce();
    EXPECT_EQ(CallbackLog(), (std::vector<std::string>{"OnHit:Target", "OnAnyHit:Target"}));

    CallbackLog().clear();
    // Moves the first target out of the way while it stays under Holder, so its recorder remains
    // in the hierarchy and still must not be called.
    target->GetTransform()->SetPosition({0, 1.5f, 500});
    SceneObject* plain = Wall(4.5f, "Plain");
    SceneObject* child = SceneObject::Create("Child", plain);
    child->AddComponent<ChildRecorder>();
    plain->SetParent(holder);
    Wait(0.2f);
    FireOnce();
    EXPECT_EQ(CallbackLog(), (std::vector<std::string>{"OnHitInChildren:Child", "OnHitInParent:Holder"}));
}

// The object carries everything a shot could act on, so the marker alone explains why nothing
// happens. Gravity is off, because otherwise falling would give it a velocity and hide whether it
// was pushed.
TEST_F(FirearmHits, AnIgnoredObjectGetsNoCallbackDamageDecalOrPush) {
    preset->defaultDecal = Template(R"({"name": "Decal"})");
    StartMatch();
    SceneObject* glass = Wall(5.5f, "Glass");
    glass->AddComponent<Quenra::Vexhold::IgnoreHitDetection>();
    glass->AddComponent<HitRecorder>();
    auto* health = glass->AddComponent<Quenra::Vexhold::HealthSystem>();
    auto* body = glass->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    Frames(1);
    FireOnce();
    EXPECT_TRUE(CallbackLog().empty());
    EXPECT_FLOAT_EQ(health->GetHealth(), 100.0f);
    EXPECT_EQ(world->FindObject("Decal"), nullptr);
    EXPECT_FLOAT_EQ(body->Velocity().SqrMagnitude(), 0.0f);
}

// The decal sits on the front face, at 5.5 - 0.5 = 5.0, and becomes a child of the wall. The two
// waits bracket the default lifetime: it is present just after 59 seconds and gone after 60.5.
TEST_F(FirearmHits, DecalsStickToTheHitObjectForTheirLifetime) {
    preset->defaultDecal = Template(R"({"name": "Decal"})");
    StartMatch();
    SceneObject* wall = Wall(5.5f);
    FireOnce();
    SceneObject* decal = world->FindObject("Decal");
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->Parent(), wall);
    EXPECT_NEAR(decal->GetTransform()->Position().z, 5.0f, 1e-3f);
    Wait(59.0f);
    EXPECT_NE(world->FindObject("Decal"), nullptr);
    Wait(1.5f);
    EXPECT_EQ(world->FindObject("Decal"), nullptr) << "60 seconds without a CustomDecal";

    // A CustomDecal replaces the preset's decal even when its own template is empty; there is no
    // falling back to the default one.
    auto* custom = wall->AddComponent<Quenra::Vexhold::CustomDecal>();
    FireOnce();
    EXPECT_EQ(world->FindObject("Decal"), nullptr) << "a CustomDecal without a template places none";

    custom->decalVFX = Template(R"({"name": "Scratch"})");
    custom->lifeTime = 2.0f;
    Wait(0.2f);
    FireOnce();
    EXPECT_NE(world->FindObject("Scratch"), nullptr);
    Wait(2.1f);
    EXPECT_EQ(world->FindObject("Scratch"), nullptr);
}

struct ImpulseCase {
    int shotCount;
    float shotDelay;
    bool alwaysApplyFire;
    float impulsePerPellet;  // over impactForce
    float deathForce;        // over impactForce
};

class FirearmImpulse : public FirearmHits, public testing::WithParamInterface<ImpulseCase> {};

TEST_P(FirearmImpulse, TheImpulseIsSplitOverPelletsFiredTogetherAndTheDeathForceOnlyForFullShots) {
    const ImpulseCase& c = GetParam();
    preset->shotCount = c.shotCount;
    preset->shotDelay = c.shotDelay;
    preset->alwaysApplyFire = c.alwaysApplyFire;
    preset->impactForce = 8.0f;
    StartMatch();
    SceneObject* crate = Wall(5.5f, "Crate");
    auto* body = crate->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    Gun()->Fire();
    // The first pellet alone: delayed pellets come later.
    EXPECT_NEAR(body->Velocity().z * body->Mass(),
                8.0f * c.impulsePerPellet * (c.shotDelay > 0 ? 1.0f : static_cast<float>(c.shotCount)),
                1e-3f);

    PlaceAt(crate, {0, 1.5f, 500});
    PlaceBot(5, {0, 0, 3.0f + kHeadOffset});
    Wait(1.0f);
    Gun()->Fire();
    EXPECT_NEAR(Health(5)->DeathForce().z, 8.0f * c.deathForce, 1e-4f) << "the force pushes along the shot";
}

INSTANTIATE_TEST_SUITE_P(PelletsAndDelays, FirearmImpulse,
                         testing::Values(ImpulseCase{1, 0.0f, false, 1.0f, 1.0f},
                                         ImpulseCase{4, 0.0f, false, 0.25f, 1.0f},
                                         ImpulseCase{4, 0.0f, true, 0.25f, 0.25f},
                                         ImpulseCase{4, 0.5f, true, 1.0f, 0.25f}));

// The shot does about 15.3 after falloff at distance 10, and the card's value of 2 makes the blast
// 30.6. The blast builds on the reduced damage and is not weakened further by distance, as the
// opponent 2 to the side takes all of it. The direct victim and the teammate are left out.
TEST_F(FirearmHits, ExplosiveBulletsBlastOnceAroundTheVictimOrTheHitPoint) {
    StartMatch();
    UseCard(ECardType::ExplosiveBullets, 2.0f);
    PlaceBot(5, {0, 0.6f, 10.2f});  // torso hit at 10
    PlaceBot(6, {2, 0, 10});        // an opponent within 5 of the hit point
    PlaceBot(1, {-2, 0, 10});       // a teammate there too
    FireOnce();
    const float f = Falloff(10.0f, preset->range);
    const float hit = 20.0f * f * f;
    EXPECT_NEAR(100.0f - BotHealth(5), hit, 1e-3f) << "the victim is not hit by its own blast";
    EXPECT_NEAR(100.0f - BotHealth(6), hit * 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(BotHealth(1), 100.0f);

    PlaceBot(5, {500, 0, 500});
    // The wall's front face is at 10, the same distance as the torso before, so the same hit value
    // applies. Bot 6 was already hurt by the first blast, hence the comparison with its health
    // just before the shot.
    Wall(10.5f);
    Wait(0.2f);
    const float before = BotHealth(6);
    FireOnce();
    EXPECT_NEAR(before - BotHealth(6), hit * 2.0f, 1e-3f) << "a wall hit blasts at the hit point";
}

TEST_F(FirearmHits, ATeammatesBodyPartTakesNothingButKeepsTheForceAndShowsNoMarker) {
    StartMatch();
    SceneObject* hud = SceneObject::Create("HUD");
    hud->AddComponent<Quenra::Vexhold::UIManager>();
    auto* marker = SceneObject::Create("Hitmarker", hud)->AddComponent<Quenra::Vexhold::Hitmarker>();
    // The HUD finds its widgets when created: create it again with the marker in place.
    world->Destroy(hud);
    Frames(1);
    SceneObject* hud2 = SceneObject::Create("HUD2");
    hud2->SetActive(false);
    SceneObject* markerObject = SceneObject::Create("Hitmarker", hud2);
    marker = markerObject->AddComponent<Quenra::Vexhold::Hitmarker>();
    marker->hitmakerObject =
        Engine::Ref<Engine::CanvasGroup>(markerObject->AddComponent<Engine::CanvasGroup>());
    auto* stroke = SceneObject::Create("Stroke", markerObject)->AddComponent<Engine::RawImage>();
    hud2->AddComponent<Quenra::Vexhold::UIManager>();
    hud2->SetActive(true);
    Frames(1);
    ASSERT_NE(Quenra::Vexhold::UIManager::Instance(), nullptr);

    PlaceBot(1, {0, 0, 3.0f + kHeadOffset});
    FireOnce();
    EXPECT_FLOAT_EQ(BotHealth(1), 100.0f);
    EXPECT_GT(Health(1)->DeathForce().z, 0.0f);
    EXPECT_EQ(marker->Alpha(), 0.0f) << "no marker";

    PlaceBot(1, {500, 0, 500});
    PlaceBot(5, {0, 0, 3.0f + kHeadOffset});
    Wait(0.2f);
    FireOnce();
    EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f);
    EXPECT_EQ(stroke->GetColor(), Engine::Color::White()) << "not highlighted";
}

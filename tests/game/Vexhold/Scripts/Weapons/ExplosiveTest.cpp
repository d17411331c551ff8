// Explosives and the gamepad rumble: the scale factor of the spheres, Standard and RayTracking resolution,
// body-part damage split, one explosion only, the fuse by name, the effects, sticking, kill credit through
// the source, the character effects (rumble and muffled hearing) and the rumble manager's own rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/GamepadManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using Quenra::Vexhold::ExplosionType;
using Quenra::Vexhold::Explosive;
using Quenra::Vexhold::GamepadManager;
using Quenra::Vexhold::HealthSystem;

// The explosions happen hundreds of units from the origin unless the player is meant to be
// involved, which keeps the player and the other bodies of the match out of the blast.
class Explosives : public WeaponTest {
protected:
    // A bomb at `position`: Standard, 150 damage, no effects unless a test adds them.
    Explosive* Bomb(const Vector3& position, float radius, bool ignoreScale = true) {
        SceneObject* object = SceneObject::Create("Bomb");
        object->GetTransform()->SetPosition(position);
        auto* bomb = object->AddComponent<Explosive>();
        bomb->type = ExplosionType::Standard;
        bomb->radius = radius;
        // Both spheres get the same radius here. Tests about the character effects enlarge
        // effectRadius alone, so that a body can feel a blast that doesn't hurt it.
        bomb->effectRadius = radius;
        bomb->ignoreGlobalScale = ignoreScale;
        return bomb;
    }
    // A box with a health of its own (a prop, no body).
    HealthSystem* Crate(const Vector3& position, const std::string& name = "Crate") {
        SceneObject* crate = SceneObject::Create(name);
        crate->GetTransform()->SetPosition(position);
        crate->AddComponent<Engine::BoxCollider>();
        auto* health = crate->AddComponent<HealthSystem>();
        // A blast finds its targets through physics queries, so the new box is synchronised before
        // it can be hit. A test that moves or scales the crate afterwards has to synchronise
        // again.
        SyncPhysics();
        return health;
    }
    void InstallGamepad() {
        gamepad = std::make_unique<TestGamepad>();
        // The current gamepad is set as a raw pointer while the fixture owns the object, so the
        // pad must stay alive as long as it is current.
        Engine::Gamepad::SetCurrent(gamepad.get());
        SceneObject::Create("Rumble")->AddComponent<GamepadManager>();
    }
};

// The factor is the length of the scale vector, not one of its axes: a scale of (1, 1, 1) already
// gives the square root of 3, about 1.732. A crate 15 away is thus reached by a radius of 10 at
// scale 1 (17.32), but not at scale 0.5 (8.66) or with the scale ignored (10).
TEST_F(Explosives, TheSpheresGrowWithTheLengthOfTheWorldScaleUnlessIgnored) {
    StartMatch();
    struct Case {
        bool ignoreScale;
        Vector3 scale;
        float factor;
        bool reachesFifteen;
    };
    const Case cases[] = {
        {false, {1, 1, 1}, 1.7320508f, true},  // radius 10 reaches 17.32
        {true, {1, 1, 1}, 1.0f, false},
        {false, {0.5f, 0.5f, 0.5f}, 0.8660254f, false},
    };
    // The cases run 100 apart, further than the largest sphere, so a blast can't touch the crate
    // of another case.
    float x = 500.0f;
    for (const Case& c : cases) {
        Explosive* bomb = Bomb({x, 0, 0}, 10.0f, c.ignoreScale);
        bomb->GetTransform()->SetLocalScale(c.scale);
        HealthSystem* crate = Crate({x + 15.0f, 0, 0});
        Frames(1);
        EXPECT_NEAR(bomb->ScaleFactor(), c.factor, 1e-5f);
        bomb->Explode(true);
        EXPECT_EQ(crate->GetHealth() < 100.0f, c.reachesFifteen) << "scale factor " << c.factor;
        x += 100.0f;
    }
}

// The bot stands 4 away and the wall 2 away, both well inside the radius of 8, so distance alone
// would hurt both. The bot stays at full health because the wall blocks the line from the bomb to
// it.
TEST_F(Explosives, ARayTrackingBlastBehindAWallHitsTheWallInstead) {
    StartMatch();
    PlaceBot(5, {500, 0, 4});
    HealthSystem* wall = Crate({500, 1, 2}, "Wall");
    wall->GetTransform()->SetLocalScale({4, 4, 0.2f});
    // Crate synchronised the box at its original size; the scaled wall needs a second pass before
    // it can shield the bot.
    SyncPhysics();
    Explosive* bomb = Bomb({500, 1, 0}, 8.0f);
    bomb->type = ExplosionType::RayTracking;
    Frames(1);
    bomb->Explode(true);
    EXPECT_FLOAT_EQ(BotHealth(5), 100.0f);
    EXPECT_LT(wall->GetHealth(), 100.0f);
}

// The damage is divided by the number of body parts, and each part inside the sphere passes on its
// share. With two parts and 60 damage a part is worth 30, so the small sphere at head height takes
// 30 and the large one takes 60.
TEST_F(Explosives, ABodySharesTheDamageOverItsPartsSoAllPartsInsideTakeTheFullDamage) {
    StartMatch();
    PlaceBot(5, {500, 0, 0});
    Explosive* all = Bomb({500, 1, 0}, 3.0f);
    all->damage = 60.0f;
    Frames(1);
    all->Explode(true);
    EXPECT_NEAR(100.0f - BotHealth(5), 60.0f, 1e-3f) << "two parts, 30 each";

    PlaceBot(6, {600, 0, 0});
    Explosive* head = Bomb({600, 1.5f, 0}, 0.2f);  // reaches the head box only
    head->damage = 60.0f;
    Frames(1);
    head->Explode(true);
    EXPECT_NEAR(100.0f - BotHealth(6), 30.0f, 1e-3f);
}

TEST_F(Explosives, AnExplosiveExplodesOnceAndByItsFuseWhenToldTo) {
    StartMatch();
    HealthSystem* crate = Crate({500, 0, 2});
    Explosive* bomb = Bomb({500, 0, 0}, 5.0f);
    bomb->damage = 10.0f;
    // The bomb is kept after the explosion so that the later calls act on an object that still
    // exists.
    bomb->destroyOnExplode = false;
    bomb->exlopeAfterDelay = true;
    bomb->delay = 1.0f;
    Frames(1);
    // The fuse is a delayed call looked up by its method name, so renaming DoExplode means
    // changing this string as well.
    EXPECT_TRUE(bomb->IsCallPending("DoExplode"));
    // The two waits lie on either side of the one-second fuse: nothing has happened after 0.9 s,
    // and the damage has arrived by 1.1 s.
    Wait(0.9f);
    EXPECT_FLOAT_EQ(crate->GetHealth(), 100.0f);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(crate->GetHealth(), 90.0f);
    // Both overloads are tried, the immediate one and the one with a delay; the wait of 1.2 s is
    // longer than that delay, so a second blast would have shown.
    bomb->Explode(true);
    bomb->Explode(1.0f);
    Wait(1.2f);
    EXPECT_FLOAT_EQ(crate->GetHealth(), 90.0f) << "a second explosion does nothing";
    EXPECT_NE(world->FindObject("Bomb"), nullptr) << "kept when not destroyed on exploding";
}

// The effect appears at the bomb plus its offset, 1 + 2 = 3 high, and takes its scale from
// explosionSize. The crater is placed on the ground found below, whose top is at 0, and lifted by
// 0.01 off the surface.
TEST_F(Explosives, TheEffectAndTheCraterAppearAndClearAfterTheirDelay) {
    StartMatch();
    SceneObject* floor = SceneObject::Create("Floor");
    floor->GetTransform()->SetPosition({500, -0.5f, 0});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({20, 1, 20});
    SyncPhysics();
    Explosive* bomb = Bomb({500, 1, 0}, 3.0f);
    bomb->explosion = Template(R"({"name": "Blast"})");
    bomb->craterDecal = Template(R"({"name": "Scorch"})");
    bomb->explosionEffactOffcet = {0, 2, 0};
    bomb->explosionSize = 2.0f;
    bomb->clearDelay = 1.0f;
    Frames(1);
    bomb->Explode(true);
    // Both objects are created within Explode itself, so they can be looked up without a frame in
    // between.
    SceneObject* blast = world->FindObject("Blast");
    SceneObject* scorch = world->FindObject("Scorch");
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(scorch, nullptr);
    EXPECT_NEAR(blast->GetTransform()->Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(blast->GetTransform()->LocalScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(scorch->GetTransform()->Position().y, 0.01f, 1e-4f) << "just above the floor";
    Frames(1);
    EXPECT_EQ(world->FindObject("Bomb"), nullptr) << "destroyed on exploding";
    // Effect and crater outlive the bomb and are cleared by their own delay of 1 s, which this
    // wait exceeds.
    Wait(1.1f);
    EXPECT_EQ(world->FindObject("Blast"), nullptr);
    EXPECT_EQ(world->FindObject("Scorch"), nullptr);
}

TEST_F(Explosives, AStickyExplosiveStopsWhereItFirstTouches) {
    StartMatch();
    SceneObject* floor = SceneObject::Create("Floor");
    floor->GetTransform()->SetPosition({500, -0.5f, 0});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({20, 1, 20});
    Explosive* bomb = Bomb({500, 2, 0}, 1.0f);
    bomb->sticky = true;
    bomb->Owner()->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = bomb->Owner()->AddComponent<Engine::Rigidbody>();
    Frames(1);
    // Still moving freely: the body is made kinematic by the first contact, not by the sticky flag
    // itself.
    EXPECT_FALSE(body->IsKinematic());
    Wait(1.5f);
    EXPECT_TRUE(body->IsKinematic());
    // The floor's top is at 0 and the sphere's radius is 0.1, so a height below 0.5 shows that the
    // bomb fell before it stuck.
    EXPECT_LT(bomb->GetTransform()->Position().y, 0.5f);
}

// The credit travels in two steps: the shot stores the shooter as the explosive's source, and the
// explosion then deals its damage in that actor's name.
TEST_F(Explosives, AShotSetsOffADamageableExplosiveAndItsKillsGoToTheShooter) {
    preset->damage = 100.0f;
    StartMatch();
    Explosive* barrel = Bomb({0, 1.5f, 10}, 3.0f);
    barrel->damageable = true;
    barrel->health = 25.0f;
    // Shared over the test bot's two parts this is 200 each, so a single part inside the sphere is
    // enough to kill.
    barrel->damage = 400.0f;
    barrel->destroyOnExplode = false;
    barrel->Owner()->AddComponent<Engine::BoxCollider>();
    SyncPhysics();
    // The bot stands 1.5 to the side of the line of fire, so the bullet meets the barrel and the
    // bot dies by the blast.
    PlaceBot(5, {1.5f, 0, 10});
    Frames(1);
    Gun()->Fire();
    // The source is known as soon as the shot hits; the explosion is checked after two more
    // frames.
    EXPECT_EQ(barrel->source.Get(), Body(0));
    Frames(2);
    EXPECT_TRUE(barrel->Exploded());
    EXPECT_TRUE(Body(5)->IsDead());
    EXPECT_EQ(Member(0).Kill, 1);
    EXPECT_EQ(Slot(0)->Kills(), 1);
}

// The player is 5 away: outside the damage radius of 1 but inside the effect radius of 20. The
// cut-off is the distance's share of the set frequency, 5 * 1500 / 20 = 375, so a closer blast
// muffles more.
TEST_F(Explosives, CharactersInTheEffectSphereGetTheRumbleAndAMuffledHearingThatIsReleasedLater) {
    InstallGamepad();
    StartMatch();
    Explosive* bomb = Bomb({0, 0, 5}, 1.0f);
    bomb->effectRadius = 20.0f;
    bomb->audioLowPassFilter = true;
    bomb->lowPassCutoffFrequency = 1500.0f;
    bomb->lowPassTime = 1.0f;
    Frames(1);
    auto* filters = Body(0)->Owner()->GetComponentInChildren<Quenra::Vexhold::AudioFiltersManager>();
    ASSERT_NE(filters, nullptr);
    bomb->Explode(true);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 1.0f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 1.0f);
    EXPECT_NEAR(filters->LowPassTarget(), 5.0f * 1500.0f / 20.0f, 1e-2f) << "cut-off grows with the distance";
    EXPECT_FLOAT_EQ(BotHealth(5), 100.0f);
    Wait(0.9f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.0f) << "the rumble ends after 0.8 s";
    // Together with the first wait this makes 1.2 s, past the low-pass time of 1 s, so the
    // filter's target is open again.
    Wait(0.3f);
    EXPECT_FLOAT_EQ(filters->LowPassTarget(), Quenra::Vexhold::AudioFiltersManager::kOpenLowPass);
}

// The authored grenade's damage mask, which leaves out the bodies' root colliders.
constexpr std::uint32_t kGrenadeMask = 4294966779u;

TEST_F(Explosives, ARayTrackingBlastReachesTheAuthoredBotThroughItsPartsAndCreditsItsKillOnce) {
    // The authored body is registered in place of the fixture's simple bot, and this must happen
    // before StartMatch, which creates the bots from it.
    Template(Engine::JsonWrite(
                 Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Bodies/BotBody")->RootNode()),
             kBotBody);
    StartMatch();
    PlaceBot(5, {500, 0.9f, 0});
    PlaceBot(6, {600, 0.9f, 0});
    ASSERT_EQ(Body(5)->GetHealthSystem()->GetGroupsCount(), 11);
    Explosive* blast = Bomb({500, 1.0f, 2}, 4.0f);
    blast->type = ExplosionType::RayTracking;
    blast->layerMask = Engine::LayerMask(kGrenadeMask);
    blast->damage = 60.0f;
    Frames(1);
    blast->Explode(true);
    EXPECT_NEAR(100.0f - BotHealth(5), 60.0f, 1e-3f)
        << "each of the 11 parts takes its eleventh, the root nothing";

    Explosive* kill = Bomb({600, 1.0f, 2}, 4.0f);
    kill->type = ExplosionType::RayTracking;
    kill->layerMask = Engine::LayerMask(kGrenadeMask);
    // A part's share is 150 / 11, about 13.6, so the bot's 100 health is gone with the eighth
    // part. The remaining parts are hit on a body that is already dead and must not count as
    // further kills.
    kill->damage = 150.0f;
    // No shot sets this explosive off, so the shooter to be credited is entered by hand.
    kill->source = Engine::Ref<Quenra::Vexhold::Actor>(Body(0));
    Frames(1);
    kill->Explode(true);
    EXPECT_TRUE(Body(6)->IsDead());
    EXPECT_EQ(Slot(0)->Kills(), 1) << "the kill through a part, once";
    EXPECT_EQ(Member(0).Kill, 1);
}

// The damage mask limits who is hurt and not who feels the blast: the effect sphere still finds
// the player's capsule, though layer 9 is cleared in the mask.
TEST_F(Explosives, TheEffectSphereFindsThePlayerWhoseOnlyColliderIsOutsideTheDamageMask) {
    InstallGamepad();
    StartMatch();
    Body(0)->Owner()->SetLayer(9);  // the player's capsule on the bodies' root layer, as authored
    SyncPhysics();
    Explosive* bomb = Bomb({0, 0, 5}, 1.0f);
    bomb->layerMask = Engine::LayerMask(kGrenadeMask);
    bomb->effectRadius = 20.0f;
    Frames(1);
    bomb->Explode(true);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 1.0f) << "the player feels the blast";
}

// The first manager registered stays the instance; a later one removes its own object, which is
// gone after a frame.
TEST_F(Explosives, TheFirstRumbleManagerStaysAndAnEarlierEndStopsALaterVibration) {
    InstallGamepad();
    SceneObject* second = SceneObject::Create("Rumble2");
    second->AddComponent<GamepadManager>();
    Frames(1);
    GamepadManager* rumble = GamepadManager::Instance();
    ASSERT_NE(rumble, nullptr);
    EXPECT_NE(rumble->Owner(), second);
    EXPECT_EQ(world->FindObject("Rumble2"), nullptr);

    // The arguments are the high-frequency strength, the low-frequency strength and the duration
    // in seconds, as the two motor checks show.
    rumble->BeginVibration(1.0f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(gamepad->LowFrequencyMotor(), 0.5f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 1.0f);
    Wait(0.2f);
    // This vibration would last until 2.2 s, but the end scheduled by the first one still comes at
    // 0.5 s and stops the motors. The check at 0.6 s therefore reads 0: a new vibration replaces
    // the strengths and doesn't cancel the earlier end.
    rumble->BeginVibration(0.3f, 0.3f, 2.0f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.3f) << "replaced at once";
    Wait(0.4f);
    EXPECT_FLOAT_EQ(gamepad->HighFrequencyMotor(), 0.0f) << "the first end stops the second early";

    Engine::Gamepad::SetCurrent(nullptr);
    rumble->Vibrate(1.0f, 1.0f);
    EXPECT_TRUE(rumble->IsCallPending("EndVibration")) << "without a pad only the end is scheduled";
}

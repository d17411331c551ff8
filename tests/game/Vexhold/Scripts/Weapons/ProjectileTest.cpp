// Projectiles of a gun with the Projectiles mechanism: launch from the muzzle with the shooter's velocity,
// scaled gravity, damage by speed ratio and falloff (the factor enters twice), penetration through
// surfaces, a warhead that explodes at its first hit, and the copy of the gun's hit data that keeps
// working after the gun and its body are gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/Projectile.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using Quenra::Vexhold::Projectile;

namespace {

// The count lives in one function-local static, so every SurfaceRecorder adds to the same total
// and it outlasts a test; SetUp has to zero it.
int& SurfaceHits() {
    static int hits = 0;
    return hits;
}

// Stands in for a surface that reacts to being hit. The count is shared by all recorders, while
// byProjectile belongs to the single surface it sits on, so a test can ask about one wall.
class SurfaceRecorder : public Engine::Component, public Quenra::Vexhold::IOnHit {
public:
    void OnHit(const Quenra::Vexhold::HitInfo* info) override {
        ++SurfaceHits();
        // A call without hit info, or whose info names no projectile, still counts as a hit but
        // leaves the flag unset.
        if (info != nullptr && info->projectile.Get() != nullptr) byProjectile = true;
    }
    bool byProjectile = false;
};

}  // namespace

ENGINE_COMPONENT(SurfaceRecorder)

class Projectiles : public WeaponTest {
protected:
    // The base SetUp comes first because it creates the preset edited here. All edits are made
    // before StartMatch builds the gun that names this preset.
    void SetUp() override {
        WeaponTest::SetUp();
        SurfaceHits() = 0;
        auto still = std::make_shared<Quenra::Vexhold::SprayPattern>();
        // With no spray, each shot keeps to the line x 0, y 1.5 along +z, which the positions of
        // panels and bots below rely on.
        still->amount = 0.0f;
        preset->sprayPattern = still;
        preset->aimSprayPattern = still;
        preset->shootingMechanism = Quenra::Vexhold::ShootingMechanism::Projectiles;
        preset->muzzleVelocity = 60.0f;  // one unit per frame
        preset->damage = 20.0f;
        preset->range = 300.0f;
        preset->tracerRounds = false;
        preset->projectileSize = 1.0f;
        // A flat curve: the damage factor is the speed ratio alone.
        preset->damageRangeCurve = Engine::AnimationCurve::Constant(0, 1, 1);
        // The default bullet has no gravity and no extras. A test that needs another one calls
        // BulletTemplate again before StartMatch.
        BulletTemplate("");
    }
    // extraComponents is spliced in behind the Projectile, so a non-empty one must begin with a
    // comma. The Rigidbody's own gravity is off, which leaves the projectile's gravity field as
    // the only pull: 0 flies straight, 1 falls at the full world rate.
    void BulletTemplate(const std::string& extraComponents, float gravity = 0.0f) {
        preset->projectile = Template(R"({"name": "Bullet", "layer": 2, "components": [
            {"type": "Rigidbody", "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.05},
            {"type": "Projectile", "gravity": )" +
                                      std::to_string(gravity) + "}" + extraComponents + "]}");
    }
    // Searches by name on each call instead of keeping a pointer, so a bullet that has been
    // destroyed reads as null.
    Projectile* Bullet() const {
        SceneObject* bullet = world->FindObject("Bullet");
        return bullet != nullptr ? bullet->GetComponent<Projectile>() : nullptr;
    }
    // A plate 2 wide, 2 high and 0.1 thick, centred on the bullet's line; its front face is at z -
    // 0.05.
    SceneObject* Panel(float z, const std::string& name) {
        SceneObject* panel = SceneObject::Create(name);
        panel->GetTransform()->SetPosition({0, 1.5f, z});
        panel->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 0.1f});
        panel->AddComponent<SurfaceRecorder>();
        // Moves the new collider to its place in the physics world now, since the tests fire
        // without running a frame first.
        SyncPhysics();
        return panel;
    }
};

TEST_F(Projectiles, ABulletLeavesTheMuzzleAtMuzzleSpeedUnderTheProjectilesHolderAndFallsWithItsGravity) {
    BulletTemplate("", 1.0f);
    StartMatch();
    Gun()->Fire();
    Projectile* bullet = Bullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Owner()->Parent()->Name(), "Projectiles");
    ASSERT_EQ(Gun()->Projectiles().size(), 1u);
    EXPECT_EQ(Gun()->Projectiles()[0].Get(), bullet);
    // Read before any frame has run, so the bullet must still be exactly at the muzzle.
    EXPECT_NEAR((bullet->GetTransform()->Position() - Vector3(0, 1.5f, 0)).Magnitude(), 0.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(bullet->LaunchVelocity().z, 60.0f, 1e-3f);
    Wait(0.5f);
    const Vector3 v = bullet->Owner()->GetComponent<Engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.z, 60.0f, 1e-2f);
    // One frame plus 30 have passed since the shot, so the fall is about 9.81 x 31 / 60 = 5.07
    // against the expected 4.9; the tolerance of 0.3 covers that extra frame.
    EXPECT_NEAR(v.y, -9.81f * 0.5f, 0.3f) << "world gravity times its factor";
    Wait(5.0f);
    EXPECT_EQ(Bullet(), nullptr) << "five seconds of life";
    EXPECT_TRUE(Gun()->Projectiles().empty()) << "it leaves its gun's list";
}

TEST_F(Projectiles, ABulletFiredOnTheRunKeepsTheShootersVelocity) {
    StartMatch();
    Frames(1);
    Body(0)->Owner()->GetComponent<Engine::CapsuleMover>()->Move({0, 0, 0.1f});  // 6 units per second
    // Fired in the same frame as the move: 0.1 in 1/60 of a second is 6, and 60 + 6 gives the 66
    // expected below.
    Gun()->Fire();
    Frames(1);
    ASSERT_NE(Bullet(), nullptr);
    EXPECT_NEAR(Bullet()->LaunchVelocity().z, 66.0f, 1e-2f);
}

TEST_F(Projectiles, DamageFollowsTheSpeedRatioAndEntersTwice) {
    StartMatch();
    PlaceBot(5, {0, 0, 20});
    Gun()->Fire();
    Wait(0.5f);
    EXPECT_NEAR(100.0f - BotHealth(5), 20.0f * 2.0f, 1e-2f) << "full speed: factor 1, head x2";

    // The first bot leaves the line so that it can't stop the second bullet, and a fresh bot takes
    // its place so that the damage is again counted from 100.
    PlaceBot(5, {500, 0, 500});
    PlaceBot(6, {0, 0, 20});
    Wait(0.2f);
    Gun()->Fire();
    // The bullet must be launched before its velocity is changed, yet still be well short of the
    // head at 19.75. At 30 units per second the rest takes about 0.6 seconds, inside the wait of
    // 1.
    Frames(2);
    ASSERT_FALSE(Gun()->Projectiles().empty());
    // The newest projectile is last in the gun's list, which is surer than a search by name.
    Projectile* second = Gun()->Projectiles().back().Get();
    ASSERT_NE(second, nullptr);
    auto* body = second->Owner()->GetComponent<Engine::Rigidbody>();
    body->SetVelocity(body->Velocity() * 0.5f);
    Wait(1.0f);
    EXPECT_NEAR(100.0f - BotHealth(6), 20.0f * 0.5f * 0.5f * 2.0f, 1e-2f)
        << "half speed: factor one half, twice";
}

TEST_F(Projectiles, ABulletPassesNineSurfacesAndStopsAtTheTenthWithoutAffectingIt) {
    StartMatch();
    std::vector<SceneObject*> panels;
    // The panels stand at z 5.0, 5.5 and so on to 10.5. The tenth is at 9.5, and the two behind it
    // show that the bullet was stopped and did not merely run out of panels.
    for (int i = 0; i < 12; ++i) panels.push_back(Panel(5.0f + 0.5f * static_cast<float>(i), "Panel"));
    Gun()->Fire();
    Wait(1.0f);
    EXPECT_EQ(SurfaceHits(), 9) << "the tenth takes the last strength and nothing else";
    EXPECT_EQ(Bullet(), nullptr);
}

TEST_F(Projectiles, AHardSurfaceStopsTheBulletAtOnceWithNoDamage) {
    StartMatch();
    SceneObject* armour = Panel(5.0f, "Armour");
    // This one surface uses up all the bullet's strength, where a plain panel takes only part of
    // it. The head at 7.75 lies straight behind and would be hit if the bullet came through.
    armour->AddComponent<Quenra::Vexhold::CustomDecal>()->materialStrenght = 100.0f;
    PlaceBot(5, {0, 0, 8});
    Gun()->Fire();
    Wait(0.5f);
    EXPECT_EQ(Bullet(), nullptr);
    EXPECT_FLOAT_EQ(BotHealth(5), 100.0f);
}

TEST_F(Projectiles, AWarheadExplodesAtItsFirstHitAndCreditsItsKillsToTheShooter) {
    BulletTemplate(R"(, {"type": "Explosive", "explosionType": 0, "radius": 3, "effectRadius": 3,
                        "damage": 400, "ignoreGlobalScale": true})");
    StartMatch();
    SceneObject* wall = Panel(10.0f, "Wall");
    // The head spans x 0.75 to 1.25, so the bullet on x 0 can't touch it and only the blast can
    // kill. From the wall's face at 9.95 the head's centre is about 1.14 away, well inside the
    // radius of 3.
    PlaceBot(5, {1, 0, 10.5f});
    Gun()->Fire();
    Wait(0.5f);
    EXPECT_EQ(Bullet(), nullptr);
    EXPECT_FALSE(wall->GetComponent<SurfaceRecorder>()->byProjectile)
        << "the warhead never calls the hit routine";
    EXPECT_TRUE(Body(5)->IsDead());
    EXPECT_EQ(Member(0).Kill, 1);
    EXPECT_EQ(Slot(0)->Kills(), 1);
}

TEST_F(Projectiles, ABulletPassesTheRootCapsuleOfTheAuthoredBotSoOnlyThePartItHitsTakesTheDamage) {
    // Template takes JSON text, so the authored body is written back to text and put in place of
    // the fixture's simple bot. This has to happen before StartMatch builds the level.
    Template(Engine::JsonWrite(
                 Engine::Resources::Load<Engine::ObjectTemplate>("Templates/Bodies/BotBody")->RootNode()),
             kBotBody);
    preset->damage = 20.0f;
    StartMatch();
    // The left thigh alone on the bullet's line (x 0, y 1.5), inside the root capsule; the bullet's frame
    // steps of 1.2 end at z 18.0 and 19.2, so one step reaches the capsule (front at 19.07) and only the
    // next the thigh (front at 19.33).
    PlaceBot(5, {0.12f, 1.8f, 19.4f});
    Gun()->Fire();
    Wait(0.5f);
    EXPECT_NEAR(100.0f - BotHealth(5), 15.0f, 1e-3f) << "the thigh's 20 x 0.75, and nothing for the capsule";
}

TEST_F(Projectiles, ABulletOutlivingItsGunAndItsBodyStillHitsWithItsOwnCopyOfTheGunsData) {
    StartMatch();
    // Far enough that the bullet, at one unit per frame, is still in flight when the player's body
    // is destroyed.
    PlaceBot(5, {0, 0, 30});
    Gun()->Fire();
    Frames(1);
    ASSERT_NE(Bullet(), nullptr);
    world->Destroy(Body(0)->Owner());  // the player's body and the gun in its hands
    Frames(1);
    ASSERT_EQ(Gun(), nullptr);
    Wait(1.0f);
    EXPECT_NEAR(100.0f - BotHealth(5), 20.0f * 2.0f, 1e-2f)
        << "the damage of its preset copy, from no source";
    EXPECT_EQ(Member(0).Kill, 0);
}

// The framework's practice pieces: the shooting sheet knocked down by a shot or a blast and standing up
// again, the turret that waits for its green light before firing at the player and answers a hit at once,
// and the hit-callback examples' log lines.

#include <gtest/gtest.h>

#include "Vexhold/Scripts/Examples/HitCallbacksExamples.h"
#include "Vexhold/Scripts/Examples/ShootingSheet.h"
#include "Vexhold/Scripts/Examples/Turret.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Instantiate.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::SceneObject;
using Engine::Vector3;

// Fixture that takes the spread out of the inherited rifle preset, so a single shot can be
// expected to hit a target placed straight ahead.
class PracticeTargets : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // One pattern with zero amount serves both the normal and the aimed field of the preset.
        // With spread left in, the single shots below could miss and the tests would depend on
        // chance.
        auto still = std::make_shared<Quenra::Vexhold::SprayPattern>();
        still->amount = 0.0f;
        preset->sprayPattern = still;
        preset->aimSprayPattern = still;
    }
};

TEST_F(PracticeTargets, AShotOrABlastKnocksTheSheetDownUntilItsResetDelayHasPassed) {
    StartMatch();
    SceneObject* sheet = SceneObject::Create("Sheet");
    sheet->GetTransform()->SetPosition({0, 1.5f, 6});
    sheet->AddComponent<Engine::BoxCollider>();
    auto* target = sheet->AddComponent<Quenra::Vexhold::ShootingSheet>();
    target->rotation = {-90, 0, 0};
    // The collider has just been added and placed, so physics is synced before the shot; otherwise
    // the shot could be tested against a world without the sheet.
    SyncPhysics();
    Frames(1);
    Gun()->Fire();
    EXPECT_TRUE(target->Downed());
    Wait(1.0f);
    EXPECT_GT(target->Ratio(), 0.99f);
    // The rotation of -90 reads back as 270, since -90 + 360 = 270.
    EXPECT_NEAR(sheet->GetTransform()->EulerAngles().x, 270.0f, 1.0f) << "tilted back by its rotation";
    // Brings the time since the shot to 2.5 seconds, by which the reset delay must have ended.
    // Downed turns false first; the ratio needs the further second below to run back to 0.
    Wait(1.5f);
    EXPECT_FALSE(target->Downed());
    Wait(1.0f);
    EXPECT_LT(target->Ratio(), 0.01f);

    auto* bomb = SceneObject::Create("Bomb")->AddComponent<Quenra::Vexhold::Explosive>();
    // One unit behind the sheet (z 7 against 6), so the sheet lies well within the radius of 2.
    bomb->GetTransform()->SetPosition({0, 1.5f, 7});
    bomb->type = Quenra::Vexhold::ExplosionType::Standard;
    bomb->radius = 2.0f;
    bomb->ignoreGlobalScale = true;
    Frames(1);
    bomb->Explode(true);
    EXPECT_TRUE(target->Downed());
}

TEST_F(PracticeTargets, ATurretFiresAtThePlayerOnlyOnceItsGreenLightComesAndAHitGivesItAtOnce) {
    StartMatch();
    // Scripted before the turret exists, so that its draw for the delay takes this value.
    Engine::Random::SetScript({0.0f});  // the green light after 1 second
    SceneObject* turret = SceneObject::Create("Turret");
    turret->GetTransform()->SetPosition({0, 1, 10});
    turret->GetTransform()->SetRotation(Engine::Quaternion::LookRotation({0, 0, -1}));  // facing the player
    // The _muzzle value 2 refers to the child with id 2. The gun hangs under the turned turret, so
    // the muzzle's local z of 0.6 points at the player.
    SceneObject* gunObject = Engine::Instantiate(Template(R"({"name": "TurretGun", "components": [
        {"type": "Firearm", "preset": "Presets/Test/TestRifle", "_muzzle": 2}],
        "children": [{"id": 2, "name": "Muzzle", "transform": {"localPosition": {"x": 0, "y": 0, "z": 0.6}}}]})"),
                                                 turret);
    auto* gun = gunObject->GetComponent<Quenra::Vexhold::Firearm>();
    auto* brain = turret->AddComponent<Quenra::Vexhold::Turret>();
    brain->firearm = Engine::Ref<Quenra::Vexhold::Firearm>(gun);
    Frames(1);
    // With the frame before it about 0.72 seconds have passed, short of the 1 second delay; the
    // next wait brings it to about 1.22, past it.
    Wait(0.7f);
    EXPECT_EQ(gun->RemainingAmmoCount(), 30) << "no green light yet, though it sees the player";
    Wait(0.5f);
    EXPECT_LT(gun->RemainingAmmoCount(), 30);
    // Spent rounds alone would not show where the turret aims; the lost health does.
    EXPECT_LT(Health(0)->GetHealth(), 100.0f);

    // A second turret turned away gets its green light from a hit and fires while focused.
    SceneObject* other = SceneObject::Create("Other");
    other->GetTransform()->SetPosition({40, 1, 0});
    other->AddComponent<Engine::BoxCollider>();
    SceneObject* otherGun = Engine::Instantiate(Template(R"({"name": "OtherGun", "components": [
        {"type": "Firearm", "preset": "Presets/Test/TestRifle"}]})"),
                                                other);
    auto* second = other->AddComponent<Quenra::Vexhold::Turret>();
    second->firearm =
        Engine::Ref<Quenra::Vexhold::Firearm>(otherGun->GetComponent<Quenra::Vexhold::Firearm>());
    // Without turning, the turret at x 40 keeps facing +z while the player stands off to its side,
    // so the shots below can't come from having seen the player.
    second->lookSpeed = 0.0f;
    Frames(1);
    EXPECT_FALSE(second->HasGreenLight());
    // A null hit is passed on purpose: the green light must come from the call itself, not from
    // details of the hit.
    second->OnAnyHit(nullptr);
    EXPECT_TRUE(second->HasGreenLight());
    Wait(0.5f);
    EXPECT_LT(second->firearm->RemainingAmmoCount(), 30) << "focused: it fires without seeing the player";
}

TEST_F(PracticeTargets, TheCallbackExamplesLogWhichFormWasCalled) {
    StartMatch();
    SceneObject* holder = SceneObject::Create("Holder");
    holder->AddComponent<Quenra::Vexhold::Examples::FirearmHitCallbacksExample>();
    // The collider sits on the child and the example component on its parent, which is why the
    // parent form of the callback is the one expected in the log.
    SceneObject* board = SceneObject::Create("Board", holder);
    board->GetTransform()->SetPosition({0, 1.5f, 6});
    board->AddComponent<Engine::BoxCollider>();
    SyncPhysics();
    Gun()->Fire();
    EXPECT_TRUE(log.Contains("hitInParent"));
}

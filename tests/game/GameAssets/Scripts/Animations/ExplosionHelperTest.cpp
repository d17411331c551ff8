// The area damage behind the ExplosiveBullets card: the attacker's opponents within 5 units of the point
// (5.0 included), never the attacker's side or the body the bullet hit, full damage without falloff, and
// one kill per death credited to the attacker's slot.

#include "GameAssets/Scripts/Animations/ExplosionHelper.h"

#include <gtest/gtest.h>

#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/SceneObject.h"
#include "tests/game/Vexhold/Scripts/Weapons/WeaponsFixture.h"

using Engine::Vector3;
using Morvent::ExplosionHelper;

class AreaDamage : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        StartMatch();
    }
    const Vector3 point{500, 0, 0};
};

TEST_F(AreaDamage, OpponentsWithinFiveUnitsTakeTheFullDamageAndNoOneElse) {
    PlaceBot(5, point + Vector3(5.0f, 0, 0));   // exactly at the edge
    PlaceBot(6, point + Vector3(5.01f, 0, 0));  // just outside
    PlaceBot(7, point + Vector3(0, 0, 1));      // the body the bullet hit
    PlaceBot(8, point + Vector3(0, 0, 4));
    PlaceBot(1, point + Vector3(1, 0, 0));  // the attacker's teammate
    PlaceAt(Body(0)->Owner(), point);       // the attacker itself
    ExplosionHelper::Explode(Template(R"({"name": "Blast"})"), point, Body(7), Body(0), 30.0f);
    EXPECT_FLOAT_EQ(BotHealth(5), 70.0f);
    EXPECT_FLOAT_EQ(BotHealth(6), 100.0f);
    EXPECT_FLOAT_EQ(BotHealth(7), 100.0f);
    EXPECT_FLOAT_EQ(BotHealth(8), 70.0f) << "no falloff with distance";
    EXPECT_FLOAT_EQ(BotHealth(1), 100.0f);
    EXPECT_FLOAT_EQ(Health(0)->GetHealth(), 100.0f);
    Engine::SceneObject* blast = world->FindObject("Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR((blast->GetTransform()->Position() - point).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(AreaDamage, AKillOfTheBlastIsCreditedOnceAndTheDeadAreNoVictims) {
    EventRecorder<Quenra::Vexhold::Actor*> kills(Morvent::EventBus::KillAdded);
    PlaceBot(5, point);
    PlaceBot(6, point + Vector3(2, 0, 0));
    ExplosionHelper::Explode(nullptr, point, nullptr, Body(0), 100.0f);
    EXPECT_TRUE(Body(5)->IsDead());
    EXPECT_TRUE(Body(6)->IsDead());
    EXPECT_EQ(Member(0).Kill, 2);
    EXPECT_EQ(kills.Count(), 2);
    ExplosionHelper::Explode(nullptr, point, nullptr, Body(0), 100.0f);
    EXPECT_EQ(Member(0).Kill, 2) << "bodies already dead are not hit again";
}

TEST_F(AreaDamage, WithoutAnAttackerOnlyTheEffectAppears) {
    PlaceBot(5, point);
    ExplosionHelper::Explode(Template(R"({"name": "Blast"})"), point, nullptr, nullptr, 100.0f);
    EXPECT_FLOAT_EQ(BotHealth(5), 100.0f);
    EXPECT_NE(world->FindObject("Blast"), nullptr);
}

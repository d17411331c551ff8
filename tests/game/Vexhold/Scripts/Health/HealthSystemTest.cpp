// Health, damage and death of bodies: the kill reward paid once to the source of the lethal hit, the death
// booked once, the order of a killing hit's notifications, friendly fire, the block and damage talents with
// the Damage card and vampirism, heals (a dead body too), the health talent on every body, and the death
// warning of a body typed Other.

#include "Vexhold/Scripts/Health/HealthSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/math/Random.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Morvent::EventBus;
using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Talents::ETalentType;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::HealthSystem;

namespace {

// Returns the first card of the type, or null when the bank has none, so callers assert before
// use. The loop variable must stay a reference: its address is returned, and a copy would leave
// the caller with a dangling pointer.
const CardConfig* CardOf(ECardType type) {
    for (const CardConfig& card : Morvent::Cards::CardsBank::Instance()->Items()) {
        if (card.Type() == type) return &card;
    }
    return nullptr;
}

}  // namespace

// Fixture that reads the reward rates from the game's parameters, so the expected incomes follow
// the configuration instead of repeating its numbers. In these tests slots 0 to 4 are one team,
// with the player in slot 0, and slots 5 to 9 the other.
class HealthTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        fragmentsPerDamage = Global::CardsParameters()->FragmentsPerDamage();
        fragmentsPerKill = Global::CardsParameters()->FragmentsPerKill();
        expForKill = Global::RanksParameters()->ExpForKill();
        moneyForKill = Global::MatchmakingParameters()->MoneyRewardForKill();
    }
    float fragmentsPerDamage = 0;
    float fragmentsPerKill = 0;
    int expForKill = 0;
    int moneyForKill = 0;
};

TEST_F(HealthTest, TheLethalHitPaysTheKillRewardToItsSourceAndTheDeathIsBookedOnce) {
    BuildLevel();
    Frames(1);
    // The recorders are attached before the first hit, so their counts cover the whole exchange.
    EventRecorder<Actor*> deaths(EventBus::ActorDeath);
    EventRecorder<> enemyKilled(EventBus::EnemyKilled);

    // Health runs 100, then 40, then 0: the second hit of 60 takes more than is left and the
    // result stops at 0 instead of -20.
    Health(6)->Damage(60.0f, Body(1));  // bot of team 1 hit by a bot of team 0
    EXPECT_FALSE(Health(6)->IsDead());
    Health(6)->Damage(60.0f, Body(2));  // the lethal hit, by another teammate
    EXPECT_TRUE(Health(6)->IsDead());
    EXPECT_FLOAT_EQ(Health(6)->GetHealth(), 0.0f);
    Health(6)->Damage(60.0f, Body(3));  // on a dead body: nothing
    // A frame passes before the counts are read, so a death booked a second time during the update
    // would show up too.
    Frames(1);

    ASSERT_EQ(deaths.Count(), 1);
    EXPECT_EQ(std::get<0>(deaths.calls[0]), Body(6));
    EXPECT_EQ(enemyKilled.Count(), 1);
    // The death is kept both in the member's statistics and in the slot, and both must stand at 1.
    EXPECT_EQ(Member(6).Death, 1);
    EXPECT_EQ(Slot(6)->Deaths(), 1);

    // A hit that doesn't kill pays fragments by damage alone; money and experience stay at 0
    // because they belong to the kill.
    EXPECT_FLOAT_EQ(Member(1).Fragments, fragmentsPerDamage * 60.0f);
    EXPECT_EQ(Member(1).Money, 0);
    EXPECT_EQ(Member(1).Exp, 0);
    EXPECT_FLOAT_EQ(Member(2).Fragments, fragmentsPerDamage * 60.0f + fragmentsPerKill)
        << "income uses the full hit, not the 40 health that was left";
    EXPECT_EQ(Member(2).Money, moneyForKill);
    EXPECT_EQ(Member(2).Exp, expForKill);
    EXPECT_FLOAT_EQ(Member(3).Fragments, 0.0f);
    EXPECT_EQ(Member(2).Kill, 0) << "the reward is not the kill credit; the dealer credits the kill";
    EXPECT_NE(Body(6), nullptr) << "the dead body stays in the scene until its slot respawns";
}

TEST_F(HealthTest, AKillingHitRunsTheDeathThenTheDamageListenersThenTheReward) {
    BuildLevel();
    Frames(1);
    // Each listener appends its name here, so the finished list is the order of the calls.
    std::vector<std::string> order;
    const auto death = EventBus::ActorDeath.AddListener([&](Actor*) { order.push_back("ActorDeath"); });
    // std::to_string writes six decimals, so a fraction of zero appears as "Panel 0.000000".
    // Seeing zero here also shows that the health was already lowered when the panel was told.
    const auto panel = EventBus::UpdateTeamPanel.AddListener(
        [&](EMatchMemberTeam, int, float fraction) { order.push_back("Panel " + std::to_string(fraction)); });
    // Money is paid for a kill and not for plain damage, so its change marks the moment of the
    // reward.
    Member(1).MoneyChanged.Add([&] { order.push_back("Money"); });

    Health(7)->Damage(150.0f, Body(1));
    // The buses are global while the lambdas hold a reference to the local list, so both listeners
    // must go before the test returns; a later death would otherwise write to a dead vector.
    EventBus::ActorDeath.RemoveListener(death);
    EventBus::UpdateTeamPanel.RemoveListener(panel);
    // Comparing whole lists also fails on an extra or repeated call, not just on a wrong order.
    EXPECT_EQ(order, (std::vector<std::string>{"ActorDeath", "Panel 0.000000", "Money"}));
}

TEST_F(HealthTest, TeammatesNeverDamageEachOther) {
    BuildLevel();
    Frames(1);
    // Two pairs are tried, a bot hitting a bot and a bot hitting the player, because the player's
    // hits run through talents that bots don't have.
    Health(2)->Damage(50.0f, Body(3));
    Health(0)->Damage(50.0f, Body(4));
    EXPECT_FLOAT_EQ(Health(2)->GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(Health(0)->GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(Member(3).Fragments, 0.0f);
}

TEST_F(HealthTest, AFullBlockChanceDropsEveryHitOnThePlayerWithTheRicochetSound) {
    UseTalents({{ETalentType::BlockChance, 1.0f}});
    BuildLevel();
    Frames(1);
    // A chance of 1 makes the block certain, so no random script is needed, and three hits must
    // give exactly three sound requests.
    for (int hit = 0; hit < 3; ++hit) Health(0)->Damage(40.0f, Body(5));
    EXPECT_FLOAT_EQ(Health(0)->GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(Member(5).Fragments, 0.0f) << "a blocked hit pays nothing";
    // Without a sound service in the test world each ricochet request is logged by the sound reference.
    const int ricochet = Global::GeneralParameters()->RicochetSound().ID();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Sound " + std::to_string(ricochet) + " not played"), 3);
}

TEST_F(HealthTest, ThePlayersDamageTalentAndTheDamageCardScaleTheHitAndItsIncome) {
    UseTalents({{ETalentType::Damage, 5.0f}});
    BuildLevel();
    Frames(1);
    const CardConfig* damage = CardOf(ECardType::Damage);
    const CardConfig* vampirism = CardOf(ECardType::Vampirism);
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(vampirism, nullptr);
    // The cards are played for the team and not for a body, so they reach the player in slot 0 and
    // the bot in slot 1 alike.
    Global::CardsManager().UseCards(EMatchMemberTeam::Team1, {damage, vampirism});

    Health(0)->SetHealth(50.0f);  // wounded player, so vampirism can heal
    Health(8)->SetHealth(10.0f);
    Health(8)->Damage(20.0f, Body(0));
    // The talent is added first and the card multiplies the sum. With a card value of 0.2 that is
    // (20 + 5) * 1.2 = 30; multiplying first would give 20 * 1.2 + 5 = 29.
    const float dealt = (20.0f + 5.0f) * (1.0f + damage->Value());
    EXPECT_FLOAT_EQ(Member(0).Fragments, fragmentsPerDamage * dealt + fragmentsPerKill)
        << "fragments for the whole " << dealt << ", though only 10 health was left";
    // Vampirism also counts the full hit and not the 10 health that was left, and the result is
    // capped at 100. With a value of 0.5 and 30 dealt, 50 becomes 65.
    EXPECT_FLOAT_EQ(Health(0)->GetHealth(), std::min(100.0f, 50.0f + vampirism->Value() * dealt));
    EXPECT_TRUE(Health(8)->IsDead());

    // A bot's hit gets neither the player's talent nor team 1's card.
    Health(9)->Damage(20.0f, Body(1));
    // The bot's hit is expected with the team's card factor but without the 5 of the talent, which
    // belongs to the player alone.
    EXPECT_FLOAT_EQ(Health(9)->GetHealth(), 100.0f - 20.0f * (1.0f + damage->Value()));
    // The card manager is reached through a global and outlives the test, so the effects are ended
    // here to keep them out of later tests.
    Global::CardsManager().DeactivateCards();
}

TEST_F(HealthTest, HealsStopAtTheMaximumAndStillRaiseADeadBodysHealth) {
    BuildLevel();
    Frames(1);
    HealthSystem* health = Health(5);
    int heals = 0;
    // Counts the heals that took effect: the call at full health must leave it at 0, and the one
    // from 80 to 100 must raise it once although 50 was asked for.
    health->OnHealed.Add([&](bool) { ++heals; });

    health->Heal(50.0f, false);
    EXPECT_EQ(heals, 0) << "nothing at full health";
    health->Damage(20.0f, Body(0));
    health->Heal(50.0f, false);
    EXPECT_FLOAT_EQ(health->GetHealth(), 100.0f);
    EXPECT_EQ(heals, 1);

    health->Damage(500.0f, Body(0));
    ASSERT_TRUE(health->IsDead());
    // Being dead is a state of its own and is not derived from the health value. If it were, the
    // 30 health given here would bring the body back and the hit of 40 below would count.
    health->Heal(30.0f, true);
    EXPECT_FLOAT_EQ(health->GetHealth(), 30.0f) << "a dead body can still be healed";
    EXPECT_TRUE(health->IsDead()) << "it stays dead";
    health->Damage(40.0f, Body(0));
    EXPECT_FLOAT_EQ(health->GetHealth(), 30.0f) << "and takes no more damage";
}

TEST_F(HealthTest, TheHealthTalentRaisesTheStartingAndMaximumHealthOfEveryBody) {
    // Talents are set before the level is built, since the bodies take their starting health from
    // them.
    UseTalents({{ETalentType::Health, 20.0f}});
    BuildLevel();
    Frames(1);
    // The player, a teammate, and the first and last slot of the other team; each must show 100 +
    // 20 = 120.
    for (int i : {0, 1, 5, 9}) {
        EXPECT_FLOAT_EQ(Health(i)->GetHealth(), 120.0f) << "slot " << i;
        EXPECT_FLOAT_EQ(Health(i)->MaxHealth(), 120.0f) << "slot " << i;
    }
}

TEST_F(HealthTest, ABodyTypedOtherWarnsAtStartAndNeverBooksItsDeath) {
    // Registered under the bots' body path before the level is built, so the bots spawn from this
    // prop while the player keeps its own body. That gives nine warnings for ten slots.
    Template(R"({"name": "Prop", "active": false, "components": [
        {"type": "Actor", "actorName": "Prop"}, {"type": "HealthSystem", "healthType": 1, "health": 10}]})",
             kBotBody);
    EventRecorder<Actor*> deaths(EventBus::ActorDeath);
    BuildLevel();
    Frames(1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "has humanoid components and it's type is Other please change type to Humanoid"),
              9);
    // The prop starts with 10 health, so 50 kills it. It does count as dead, but neither the death
    // event nor the member's statistics hear of it.
    Health(5)->Damage(50.0f, Body(0));
    EXPECT_TRUE(Health(5)->IsDead());
    EXPECT_EQ(deaths.Count(), 0);
    EXPECT_EQ(Member(5).Death, 0);
}

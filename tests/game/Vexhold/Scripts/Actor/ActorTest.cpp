// The body's bookkeeping: money with the Money card (kills only) and the player's money talent rounded
// half to even, fragments with the Investments card and the player's fragments talent, the Endurance,
// Regeneration and FreeFragments cards, the kill confirmation's HUD feedback, and the death booking.

#include "Vexhold/Scripts/Actor/Actor.h"

#include <gtest/gtest.h>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/DamageIndicator.h"
#include "Vexhold/Scripts/UI/HealthDisplay.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Morvent::EventBus;
using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Talents::ETalentType;
using Quenra::Vexhold::Actor;

namespace {

// A body part on the head bone; only its bone is read by the kill confirmation.
struct HeadPart : Quenra::Vexhold::IDamageableGroup {
    Quenra::Vexhold::IDamageable* GetDamageable() const override { return nullptr; }
    // The head bone is what turns the second kill's skull red in the HUD test.
    Engine::HumanBone GetBone() const override { return Engine::HumanBone::Head; }
    float GetDamageMultipler() const override { return 2.0f; }
};

}  // namespace

// Adds card handling to the body fixture. Body and member indices match: 0 is the player, 1 and 3
// are on the player's side (Team1), and 5, 6 and 7 are on Team2. Tests that use talents set them
// before BuildLevel, and cards are handed to one side only after the level has run a frame.
class ActorTest : public BodyTest {
protected:
    // The cards manager is reached through Global rather than owned by the fixture, so cards left
    // active would carry over into the next test. They are switched off before the base class
    // takes the level down and while the card copies still exist.
    void TearDown() override {
        Global::CardsManager().DeactivateCards();
        BodyTest::TearDown();
    }
    // A copy of the bank's first card of `type` with another value and duration, kept for the test.
    const CardConfig* Card(ECardType type, float value, float duration = 0.0f) {
        for (const CardConfig& card : Morvent::Cards::CardsBank::Instance()->Items()) {
            if (card.Type() != type) continue;
            // Copying keeps the bank's own entry unchanged, so the values set here cannot leak
            // into other tests.
            cards.push_back(std::make_unique<CardConfig>(card));
            cards.back()->value = value;
            cards.back()->duration = duration;
            return cards.back().get();
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with a
        // null card.
        ADD_FAILURE() << "no card of that type in the bank";
        return nullptr;
    }
    // Each card sits behind its own unique_ptr, so the raw pointers already handed out stay valid
    // when the vector grows, as happens when a test asks for two cards.
    std::vector<std::unique_ptr<CardConfig>> cards;
};

TEST_F(ActorTest, KillMoneyTakesTheMoneyCardAndThePlayersTalentAndRoundsHalfToEven) {
    UseTalents({{ETalentType::MoneyReward, 0.25f}});
    BuildLevel();
    Frames(1);
    Global::CardsManager().UseCards(EMatchMemberTeam::Team1, {Card(ECardType::Money, 2.0f)});

    Body(0)->AddMoney(10, true);
    EXPECT_EQ(Member(0).Money, 25) << "10 x 2 x 1.25";
    // Not a kill, so only the talent applies: 10 x 1.25 = 12.5, which lies halfway and goes to the
    // even 12. The next payment, 14 x 1.25 = 17.5, goes to the even 18. Always rounding halves up
    // would fail the first, and cutting the fraction off would fail the second.
    Body(0)->AddMoney(10, false);
    EXPECT_EQ(Member(0).Money, 25 + 12) << "a pickup is not doubled: 12.5 is paid as 12";
    Body(0)->AddMoney(14, false);
    EXPECT_EQ(Member(0).Money, 37 + 18) << "17.5 is paid as 18";
    Body(1)->AddMoney(10, true);
    EXPECT_EQ(Member(1).Money, 20) << "a teammate bot gets the card but not the player's talent";
    Body(5)->AddMoney(10, true);
    EXPECT_EQ(Member(5).Money, 10) << "the other side holds no card";
}

TEST_F(ActorTest, InvestmentsMultipliesTheSidesFragmentsAndTheTalentOnlyThePlayers) {
    UseTalents({{ETalentType::FragmentsReward, 0.5f}});
    BuildLevel();
    Frames(1);
    Global::CardsManager().UseCards(EMatchMemberTeam::Team2, {Card(ECardType::Investments, 3.0f)});
    Body(0)->AddFragments(2.0f);
    Body(5)->AddFragments(2.0f);
    // Damage is first turned into fragments at the FragmentsPerDamage rate and then tripled by the
    // side's card. Member 6 is a bot, so the player's talent of 0.5 has no part in the result.
    Body(6)->AddFragmentsForDamage(100.0f);
    // The player's side holds no card, leaving only the talent: 2 x 1.5 = 3. Member 5 has the card
    // but not the talent: 2 x 3 = 6.
    EXPECT_FLOAT_EQ(Member(0).Fragments, 3.0f);
    EXPECT_FLOAT_EQ(Member(5).Fragments, 6.0f);
    EXPECT_FLOAT_EQ(Member(6).Fragments, 3.0f * 100.0f * Global::CardsParameters()->FragmentsPerDamage());
}

TEST_F(ActorTest, EnduranceSetsBothMaximumAndCurrentHealthOfTheSidesBodies) {
    // Unlike the money and fragments talents, this one reaches bots too: it adds a flat 20 to the
    // usual 100, so bodies on both sides start at 120.
    UseTalents({{ETalentType::Health, 20.0f}});
    BuildLevel();
    Frames(1);
    // Leaves body 1 at 50 of 120, so the later check can tell a full refill from a mere rise of
    // the maximum.
    Health(1)->Damage(70.0f, Body(5));
    Global::CardsManager().UseCards(EMatchMemberTeam::Team1, {Card(ECardType::Endurance, 1.5f)});
    // 120 x 1.5 = 180: the card multiplies the maximum that already includes the talent.
    EXPECT_FLOAT_EQ(Health(1)->MaxHealth(), 180.0f);
    EXPECT_FLOAT_EQ(Health(1)->GetHealth(), 180.0f) << "even the wounded body is full";
    EXPECT_FLOAT_EQ(Health(5)->MaxHealth(), 120.0f) << "the other side is untouched";
}

TEST_F(ActorTest, RegenerationHealsEachIntervalAndADyingBodyGetsThePendingTickThenNoMore) {
    BuildLevel();
    Frames(1);
    // The card's value is the health given per tick and its duration is the time between ticks,
    // here 5 health every second.
    Global::CardsManager().UseCards(EMatchMemberTeam::Team2, {Card(ECardType::Regeneration, 5.0f, 1.0f)});
    Health(5)->Damage(50.0f, Body(0));
    Frames(30);
    EXPECT_FLOAT_EQ(Health(5)->GetHealth(), 50.0f) << "the first heal comes one interval after activation";
    // Brings the total to 61 frames, one more than a second's worth, so small rounding errors in
    // the summed frame times cannot hide the tick.
    Frames(31);
    EXPECT_FLOAT_EQ(Health(5)->GetHealth(), 55.0f);

    // More damage than the 55 health left. Health stops at 0 instead of going to -45, which is why
    // the pending heal of 5 ends at exactly 5.
    Health(5)->Damage(100.0f, Body(0));  // dies during the wait
    ASSERT_TRUE(Health(5)->IsDead());
    Frames(61);
    EXPECT_FLOAT_EQ(Health(5)->GetHealth(), 5.0f) << "that interval's heal still comes";
    // Two further intervals without a heal show that the routine ended after that one tick.
    Frames(120);
    EXPECT_FLOAT_EQ(Health(5)->GetHealth(), 5.0f) << "then the routine has stopped";
}

TEST_F(ActorTest, FreeFragmentsPaysEveryIntervalThroughTheSidesCards) {
    BuildLevel();
    Frames(1);
    // Both cards go in through one call. The tick's payment passes through the Investments
    // multiplier like any other fragments income, so a tick is worth 2 x 2 = 4.
    Global::CardsManager().UseCards(EMatchMemberTeam::Team1, {Card(ECardType::FreeFragments, 2.0f, 0.5f),
                                                              Card(ECardType::Investments, 2.0f)});
    Frames(61);
    EXPECT_FLOAT_EQ(Member(3).Fragments, 2 * 2.0f * 2.0f) << "two ticks in a second, each doubled";
    // Zero because member 7 is on the side without cards.
    EXPECT_FLOAT_EQ(Member(7).Fragments, 0.0f);
}

TEST_F(ActorTest, ThePlayersConfirmedKillShowsTheKillFeedAndTheLargeHitMarker) {
    // Registered under the path that the KillFeed component names as its skull, so the feed can
    // create one for each confirmed kill.
    Template(R"({"name": "Skull", "active": false, "components": [
        {"type": "Image"}, {"type": "KillTag", "tagType": 2, "updateImageColors": true}]})",
             "Templates/Test/Skull");
    // The numbers are ids local to this template: a field such as "healthText": 6 points to the
    // child whose id is 6. When an id changes, the fields that refer to it must change with it.
    auto hud = Template(R"({"name": "HUD", "components": [{"type": "UIManager"}], "children": [
        {"name": "Card", "components": [{"type": "HealthDisplay", "actorNameText": 5, "healthText": 6}],
         "children": [{"id": 5, "name": "Name", "components": [{"type": "Text"}]},
                      {"id": 6, "name": "Health", "components": [{"type": "Text"}]}]},
        {"name": "Damage", "components": [{"type": "CanvasGroup"}, {"type": "DamageIndicator"}]},
        {"id": 7, "name": "Marker", "transform": {"type": "RectTransform"}, "components": [{"type": "CanvasGroup"},
            {"type": "Hitmarker", "maxSize": 24, "hitmakerObject": 7}],
         "children": [{"name": "Stroke", "components": [{"type": "RawImage"}]}]},
        {"name": "Feed", "components": [{"type": "KillFeed", "counter": 8, "skull": "Templates/Test/Skull",
                                         "skullsHolder": 10}],
         "children": [{"id": 8, "name": "Counter", "components": [{"type": "Text"},
                          {"type": "KillTag", "tagType": 0, "message": 8}]},
                      {"id": 10, "name": "Skulls", "transform": {"type": "RectTransform"}}]}]})");
    // The HUD is put in the scene before the level is built, so the UI manager instance already
    // exists when the bodies start.
    Engine::Instantiate(hud);
    auto* ui = Quenra::Vexhold::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    BuildLevel();
    Frames(1);
    Health(0)->Damage(30.3f, Body(5));
    Frames(1);
    EXPECT_GT(ui->GetDamageIndicator()->Alpha(), 0.3f) << "the damage flash";
    auto* healthLabel = ui->GetHealthDisplay()->Owner()->FindChild("Health")->GetComponent<Engine::Text>();
    EXPECT_EQ(healthLabel->GetText(), "70") << "69.7 shows rounded up";
    auto* nameLabel = ui->GetHealthDisplay()->Owner()->FindChild("Name")->GetComponent<Engine::Text>();
    EXPECT_EQ(nameLabel->GetText(), "Member0");

    Quenra::Vexhold::Hitmarker* marker = ui->GetHitmarker();
    Engine::SceneObject* skulls = ui->GetKillFeed()->Owner()->FindChild("Skulls");
    auto* counter = ui->GetKillFeed()->Owner()->FindChild("Counter")->GetComponent<Engine::Text>();
    // New skulls are appended, so the last child is the newest. The lambda needs at least one
    // child, hence the ASSERT on the count before each use.
    auto newestSkull = [skulls] {
        return skulls->Child(skulls->ChildCount() - 1)->GetComponent<Engine::Image>()->GetColor();
    };
    // With no body part given, the kill cannot count as a headshot.
    Body(0)->ConfirmKill(Body(6), nullptr);
    EXPECT_EQ(counter->GetText(), "1 Kill");
    ASSERT_EQ(skulls->ChildCount(), 1);
    EXPECT_EQ(newestSkull(), Engine::Color::White()) << "not a headshot";
    EXPECT_FLOAT_EQ(marker->Alpha(), 1.0f);
    // 24 is the maxSize given to the Hitmarker in the template.
    EXPECT_EQ(marker->Rectangle()->SizeDelta(), Engine::Vector2(24, 24)) << "the marker at its largest";
    EXPECT_EQ(marker->Owner()->FindChild("Stroke")->GetComponent<Engine::RawImage>()->GetColor(),
              Engine::Color(1, 0, 0, 1))
        << "highlighted";

    HeadPart head;
    // Differs from the first kill by the head part, which must colour only the new skull; the
    // counter text also changes to its plural form.
    Body(0)->ConfirmKill(Body(8), &head);
    EXPECT_EQ(counter->GetText(), "2 Kills");
    ASSERT_EQ(skulls->ChildCount(), 2);
    EXPECT_EQ(newestSkull(), Engine::Color(1, 0, 0, 1)) << "a headshot's skull";

    Body(1)->ConfirmKill(Body(7), nullptr);
    EXPECT_EQ(skulls->ChildCount(), 2) << "a bot's kill shows nothing on the HUD";
    EXPECT_EQ(counter->GetText(), "2 Kills");
    // The kill is still booked on the bot's own slot, so only the display is reserved for the
    // player.
    EXPECT_EQ(Slot(1)->Kills(), 1);
}

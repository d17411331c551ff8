// The opponents' card purchase: an offer without team 1's cards, kept as far as the opponents' whole
// fragments pay for it from the last card back, the cheapest card given up in 45 % of the affordable
// full offers, and the price taken fragment by fragment from opponents holding a whole one.

#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "tests/game/GameAssets/Scripts/Matchmaking/MatchFixture.h"

using Morvent::EventBus;
using Morvent::Cards::CardConfig;
using Morvent::Cards::CardsManager;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

// Five cards: 1 (1 star), 2 (2), 3 (3), 4 (2), 5 (4); offers of four.
const char* const kFiveCards = R"({"items": [
    {"id": 1, "type": 22, "title": "A", "shards": 1}, {"id": 2, "type": 20, "title": "B", "shards": 2},
    {"id": 3, "type": 5, "title": "C", "shards": 3}, {"id": 4, "type": 12, "title": "D", "shards": 2},
    {"id": 5, "type": 9, "title": "E", "shards": 4}]})";
const char* const kFourPerOffer = R"({"maxCards": 4, "initialFragmets": 2, "initialCards": [{"id": 1}],
    "unlockOrder": [], "firstTryCards": [], "unlockPrices": [10, 10, 10, 10]})";

}  // namespace

class EnemyCardsTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Matchmaker::CreateMatch();
    }
    void GiveOpponents(const std::vector<float>& fragments) {
        for (int k = 0; k < 5; ++k) Slot(5 + k).Fragments = fragments[static_cast<std::size_t>(k)];
    }
    std::vector<float> Opponents() {
        std::vector<float> fragments;
        for (int k = 0; k < 5; ++k) fragments.push_back(Slot(5 + k).Fragments);
        return fragments;
    }
    CardsManager& Cards() { return CardsManager::Instance(); }
};

TEST_F(EnemyCardsTest, TheOpponentsKeepWhatTheirWholeFragmentsPayForWalkingFromTheLastCard) {
    UseBank(kFiveCards);
    Use<Morvent::Cards::CardsParameters>(kFourPerOffer);
    Cards().UseCards(EMatchMemberTeam::Team1, {Card(5)});
    GiveOpponents({2.5f, 1.5f, 0.5f, 2.0f, 0.2f});  // 5 whole fragments
    EventRecorder<EMatchMemberTeam, const CardConfig*> activated(EventBus::CardActivated);

    // Offer keys (cards 1-4 in bank order) keep bank order; the second order reverses it: 4 3 2 1, with
    // stars 2 3 2 1. From the back: 1 (budget 4 left), 2 (2 left), 3 is too dear, 4 (0 left). Three
    // cards, so no drop draw; then five payer draws, each taking the first opponent with a whole fragment.
    Engine::Random::SetScript({0.1f, 0.2f, 0.3f, 0.4f, 0.4f, 0.3f, 0.2f, 0.1f, 0, 0, 0, 0, 0});
    const auto cards = Matchmaker::GenerateEnemyCards();
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 0);

    EXPECT_EQ(Ids(cards), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(Ids(Cards().Team2Cards()), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(activated.Count(), 3);
    const std::vector<float> left = Opponents();
    const std::vector<float> expected = {0.5f, 0.5f, 0.5f, 0.0f, 0.2f};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(left[k], expected[k]) << k;
}

TEST_F(EnemyCardsTest, AnAffordableFullOfferLosesItsCheapestCardOnADrawBelowTheDropChance) {
    UseBank(kFiveCards);
    Use<Morvent::Cards::CardsParameters>(kFourPerOffer);
    Cards().UseCards(EMatchMemberTeam::Team1, {Card(1)});
    struct Row {
        float draw;
        std::vector<int> kept;
    };
    // Offer 2 3 4 5 (stars 2 3 2 4) in that order; the cheapest, earliest on the tie, is card 2.
    const Row rows[] = {{0.44f, {3, 4, 5}}, {0.45f, {2, 3, 4, 5}}};
    for (const Row& row : rows) {
        GiveOpponents({10, 10, 10, 10, 10});
        std::vector<float> script = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f, 0.5f, row.draw};
        Engine::Random::SetScript(script);
        EXPECT_EQ(Ids(Matchmaker::GenerateEnemyCards()), row.kept) << row.draw;
        int paid = 0;
        for (float f : Opponents()) paid += static_cast<int>(10 - f);
        int stars = 0;
        for (int id : row.kept) stars += Card(id)->Shards();
        EXPECT_EQ(paid, stars);
    }
}

TEST_F(EnemyCardsTest, OpponentsShortOfTheCheapestCardBuyNothingAndKeepTheirFragments) {
    GiveOpponents({0.9f, 0.9f, 0.5f, 0.0f, 0.99f});
    EventRecorder<EMatchMemberTeam, const CardConfig*> activated(EventBus::CardActivated);
    EXPECT_TRUE(Matchmaker::GenerateEnemyCards().empty());
    EXPECT_TRUE(Cards().Team2Cards().empty());
    EXPECT_EQ(activated.Count(), 0);
    EXPECT_EQ(Opponents(), (std::vector<float>{0.9f, 0.9f, 0.5f, 0.0f, 0.99f}));
}

TEST_F(EnemyCardsTest, PurchasesStayWithinWholeFragmentsAndNeverShareTeam1sCards) {
    Engine::Random::Seed(99);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Team 1 holds a random offer of the authored cards; the opponents hold 0 to 5.9 fragments each.
        const auto team1 = Cards().GetRandomCards();
        Cards().UseCards(EMatchMemberTeam::Team1, team1);
        std::vector<float> before;
        for (int k = 0; k < 5; ++k)
            before.push_back(static_cast<float>(Engine::Random::Range(0, 60)) / 10.0f);
        GiveOpponents(before);
        int budget = 0;
        for (float f : before) budget += static_cast<int>(f);

        const auto bought = Matchmaker::GenerateEnemyCards();

        int stars = 0;
        std::set<const CardConfig*> distinct(bought.begin(), bought.end());
        EXPECT_EQ(distinct.size(), bought.size());
        for (const CardConfig* card : bought) {
            stars += card->Shards();
            EXPECT_EQ(std::count(team1.begin(), team1.end(), card), 0) << card->ID();
            EXPECT_TRUE(card->IsEnabled());
        }
        EXPECT_LE(stars, budget);
        EXPECT_LE(bought.size(), 4u);
        const std::vector<float> after = Opponents();
        int paid = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            const float given = before[k] - after[k];
            EXPECT_NEAR(given, std::round(given), 1e-4f);  // whole fragments only
            EXPECT_GE(after[k], -1e-4f);
            EXPECT_NEAR(after[k] - std::floor(after[k] + 1e-4f), before[k] - std::floor(before[k] + 1e-4f),
                        1e-4f);
            paid += static_cast<int>(std::lround(given));
        }
        EXPECT_EQ(paid, stars);
        EXPECT_EQ(Cards().Team2Cards(), bought);
        Cards().DeactivateCards();
    }
}

TEST_F(EnemyCardsTest, RichOpponentsBuyTheWholeOfferInAboutFiftyFivePercentOfRounds) {
    Engine::Random::Seed(31337);
    int whole = 0;
    int allButOne = 0;
    const int rounds = 4000;
    for (int round = 0; round < rounds; ++round) {
        GiveOpponents({50, 50, 50, 50, 50});
        const std::size_t size = Matchmaker::GenerateEnemyCards().size();
        whole += size == 4 ? 1 : 0;
        allButOne += size == 3 ? 1 : 0;
        Cards().DeactivateCards();
    }
    EXPECT_EQ(whole + allButOne, rounds);
    EXPECT_NEAR(static_cast<double>(allButOne) / rounds, 0.45, 0.03);
}

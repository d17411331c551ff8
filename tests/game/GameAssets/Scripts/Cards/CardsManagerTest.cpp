// The card service: offers (exclusions, size, shuffle order), each side's round cards with their
// activation and deactivation events and the effect query, and the unlocks (prices, order, the saved
// record, the fallbacks for short or broken unlock tables and for nothing left to unlock).

#include "GameAssets/Scripts/Cards/CardsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "tests/game/GameAssets/Scripts/Cards/CardsFixture.h"

using Morvent::EventBus;
using Morvent::Cards::CardConfig;
using Morvent::Cards::CardsManager;
using Morvent::Cards::ECardType;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

// The authored initial cards, in bank order, and the cards left to unlock.
const std::vector<int> kInitial = {11, 15, 16, 17, 18, 23};
// Position k here pairs with position k in kPrices: the first unlock gives card 13 for 100, the
// last gives card 9 for 1300. Both lists must keep the same length, since the tests walk them with
// one index.
const std::vector<int> kUnlockOrder = {13, 8, 2, 19, 1, 12, 10, 3, 22, 25, 21, 24, 6, 9};
// The prices add up to 8350, so the 20000 granted in the tests that unlock everything cannot run
// out.
const std::vector<int> kPrices = {100, 150, 200, 250, 300, 400, 500, 600, 700, 800, 900, 1000, 1150, 1300};
// With the six initial and fourteen unlockable cards these five make up ids 1 to 25, each in
// exactly one group. Moving a card between groups means editing both lists.
const std::set<int> kDisabled = {4, 5, 7, 14, 20};

// Both arguments are raw JSON arrays pasted into the text, so they must be well formed or
// UseParameters fails its assertion. The offer size and the six initial cards stay fixed, which
// keeps the same fourteen cards locked at the start whatever order and prices a test chooses.
std::string Parameters(const std::string& unlockOrder, const std::string& unlockPrices) {
    return R"({"maxCards": 4, "fakeCards": 3, "initialFragmets": 2, "fragmentsPerKill": 1,
               "fragmentsPerDamage": 0.01,
               "initialCards": [{"id": 11}, {"id": 15}, {"id": 16}, {"id": 17}, {"id": 18}, {"id": 23}],
               "unlockOrder": )" +
           unlockOrder + R"(, "firstTryCards": [{"id": 15}], "unlockPrices": )" + unlockPrices + "}";
}

}  // namespace

// ---- Offers -------------------------------------------------------------------------------------

TEST_F(CardsTest, AnOfferIsTheFirstMaxCardsOfTheQualifyingCardsOrderedByTheirRandomKeys) {
    // With the locked cards excluded, the candidates are the six initial cards in bank order; one key
    // each, drawn in that order.
    Engine::Random::SetScript({0.5f, 0.1f, 0.9f, 0.3f, 0.7f, 0.2f});
    // The keys fall on 11: 0.5, 15: 0.1, 16: 0.9, 17: 0.3, 18: 0.7 and 23: 0.2. Sorted upwards
    // they give 15, 23, 17, 11, and the cut at four drops 18 and 16.
    EXPECT_EQ(Ids(Cards().GetRandomCards(Cards().GetLockedCards())), (std::vector<int>{15, 23, 17, 11}));
    // All six keys are used up, so cards that miss the offer take a draw too. Drawing for a
    // different number of candidates would shift the results of scripted tests.
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 0);

    // Equal keys keep bank order.
    Engine::Random::SetScript(std::vector<float>(6, 0.5f));
    // Cards 18 and 23 fall behind the cut. This holds only while ties are resolved by position; a
    // sort that reorders equal keys could offer them instead.
    EXPECT_EQ(Ids(Cards().GetRandomCards(Cards().GetLockedCards())), (std::vector<int>{11, 15, 16, 17}));
}

TEST_F(CardsTest, OffersHoldDistinctEnabledCardsOutsideTheExclusionsAndShrinkWhenFewQualify) {
    // The exclusions mix locked cards (1, 6, 9) with an initial one (23). An offer leaves out just
    // what the caller passes, besides disabled cards; locked cards stay eligible unless the caller
    // excludes them. Twenty enabled cards less four leave sixteen candidates, enough for a full
    // offer on every draw.
    const auto excluded = CardsOf({1, 6, 9, 23});
    // A fixed seed makes the 200 draws the same on each run, so a failure can be reproduced.
    Engine::Random::Seed(7);
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<int> offer = Ids(Cards().GetRandomCards(excluded));
        ASSERT_EQ(offer.size(), 4u);
        EXPECT_EQ(std::set<int>(offer.begin(), offer.end()).size(), 4u);
        for (int id : offer) {
            EXPECT_EQ(kDisabled.count(id), 0u) << id;
            EXPECT_TRUE(id != 1 && id != 6 && id != 9 && id != 23) << id;
        }
    }

    // Everything enabled but cards 2 and 3 excluded: an offer of two.
    std::vector<int> allButTwo;
    for (int id = 1; id <= 25; ++id) {
        if (id != 2 && id != 3) allButTwo.push_back(id);
    }
    // Two candidates for four places give two cards: the offer is not padded with repeats,
    // excluded cards or disabled ones. Both are still locked, which shows that the lock state
    // plays no part here. The comparison uses sets because the order is random.
    const std::vector<int> offer = Ids(Cards().GetRandomCards(CardsOf(allButTwo)));
    EXPECT_EQ(std::set<int>(offer.begin(), offer.end()), (std::set<int>{2, 3}));
    // All twenty enabled cards are excluded, so no candidate remains and the result is an empty
    // list, although five disabled cards are still in the bank.
    EXPECT_TRUE(Cards()
                    .GetRandomCards(
                        CardsOf({2, 3, 1, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25}))
                    .empty());
}

// ---- Round cards ---------------------------------------------------------------------------------

TEST_F(CardsTest, UsingCardsStoresThemAndAnnouncesEachInOrderTeam1First) {
    // Both listeners write to one list, which makes the order between the two events visible as
    // well as the order within each.
    std::vector<std::string> raised;
    auto t1 = EventBus::Team1CardsActivated.AddListener([&] { raised.push_back("team1"); });
    auto on = EventBus::CardActivated.AddListener([&](EMatchMemberTeam team, const CardConfig* card) {
        raised.push_back("on " + std::to_string(static_cast<int>(team)) + " " + std::to_string(card->ID()));
    });

    Cards().UseCards(EMatchMemberTeam::Team1, CardsOf({23, 15}));
    Cards().UseCards(EMatchMemberTeam::Team2, CardsOf({21}));

    // The team-wide event comes before the events of its cards, and using team 2's cards raises no
    // such event. Cards are announced in the order given, 23 before 15, not by id.
    EXPECT_EQ(raised, (std::vector<std::string>{"team1", "on 0 23", "on 0 15", "on 1 21"}));
    EXPECT_EQ(Ids(Cards().Team1Cards()), (std::vector<int>{23, 15}));
    EXPECT_EQ(Ids(Cards().Team2Cards()), (std::vector<int>{21}));
    // The listeners hold references to the local list, so they must be removed before it goes out
    // of scope.
    EventBus::Team1CardsActivated.RemoveListener(t1);
    EventBus::CardActivated.RemoveListener(on);
}

TEST_F(CardsTest, TheQueryFindsTheFirstCardOfAKindOnTheAskedSideOnly) {
    // Two cards of the same kind with ids outside the bank give the query a real choice. The
    // weaker one stands first, so returning it shows that position decides and not strength.
    CardConfig weak;
    weak.id = 100;
    weak.type = ECardType::Speed;
    weak.value = 1.1f;
    CardConfig strong = weak;
    strong.id = 101;
    strong.value = 1.5f;
    Cards().UseCards(EMatchMemberTeam::Team1, {Card(15), &weak, &strong});
    Cards().UseCards(EMatchMemberTeam::Team2, {Card(21)});

    // Starts on an unrelated card so that each outcome is visible: a hit replaces the pointer with
    // the very object passed to UseCards, and a miss resets it to null instead of leaving the
    // previous result.
    const CardConfig* card = Card(1);
    EXPECT_TRUE(Cards().IsCardActive(EMatchMemberTeam::Team1, ECardType::Speed, card));
    EXPECT_EQ(card, &weak);
    EXPECT_FALSE(Cards().IsCardActive(EMatchMemberTeam::Team1, ECardType::Shackles, card));
    EXPECT_EQ(card, nullptr);
    EXPECT_TRUE(Cards().IsCardActive(EMatchMemberTeam::Team2, ECardType::Shackles, card));
    EXPECT_EQ(card, Card(21));
    EXPECT_FALSE(Cards().IsCardActive(EMatchMemberTeam::Team2, ECardType::Speed));
    // Any value other than Team1 reads team 2's cards.
    EXPECT_TRUE(Cards().IsCardActive(static_cast<EMatchMemberTeam>(7), ECardType::Shackles));
}

TEST_F(CardsTest, RoundClearedAndMatchLeavedEndBothSidesCardsTeam1First) {
    // Both events must have the same effect, so one body checks them in turn. The second pass also
    // shows that cards can be used again after a round has ended.
    for (auto* end : {&EventBus::RoundCleared, &EventBus::MatchLeaved}) {
        Cards().UseCards(EMatchMemberTeam::Team1, CardsOf({15, 23}));
        Cards().UseCards(EMatchMemberTeam::Team2, CardsOf({21, 8}));
        // Created after the cards are in use, inside the loop, so its count starts from zero for
        // each of the two events.
        EventRecorder<EMatchMemberTeam, const CardConfig*> off(EventBus::CardDeactivated);

        end->Invoke();

        using Call = std::tuple<EMatchMemberTeam, const CardConfig*>;
        EXPECT_EQ(off.calls, (std::vector<Call>{{EMatchMemberTeam::Team1, Card(15)},
                                                {EMatchMemberTeam::Team1, Card(23)},
                                                {EMatchMemberTeam::Team2, Card(21)},
                                                {EMatchMemberTeam::Team2, Card(8)}}));
        EXPECT_TRUE(Cards().Team1Cards().empty());
        EXPECT_TRUE(Cards().Team2Cards().empty());
        EXPECT_FALSE(Cards().IsCardActive(EMatchMemberTeam::Team1, ECardType::Speed));

        // Nothing active: nothing to announce.
        end->Invoke();
        EXPECT_EQ(off.Count(), 4);
    }
}

TEST_F(CardsTest, AReleasedServiceNoLongerListensToTheRoundEnd) {
    Cards().UseCards(EMatchMemberTeam::Team1, CardsOf({15}));
    // Releasing must also drop the service's subscriptions; otherwise the event would reach a
    // service that no longer exists. The recorder is created afterwards, so it counts just what
    // the round end raises.
    CardsManager::ReleaseInstance();
    EventRecorder<EMatchMemberTeam, const CardConfig*> off(EventBus::CardDeactivated);
    EventBus::RoundCleared.Invoke();
    EXPECT_EQ(off.Count(), 0);
}

// ---- Unlocks ---------------------------------------------------------------------------------------

TEST_F(CardsTest, InitialCardsAreUnlockedAndTheOthersEnabledLockedInBankOrder) {
    for (int id : kInitial) EXPECT_TRUE(Cards().IsCardUnlocked(id)) << id;
    EXPECT_FALSE(Cards().IsCardUnlocked(13));
    // Locked means enabled and not unlocked, so the disabled cards 4, 5, 7, 14 and 20 are absent.
    // Scripted random unlocks index into this list, so their expected ids depend on its order.
    EXPECT_EQ(Ids(Cards().GetLockedCards()),
              (std::vector<int>{1, 2, 3, 6, 8, 9, 10, 12, 13, 19, 21, 22, 24, 25}));
}

TEST_F(CardsTest, EveryUnlockCostsItsPriceFollowsTheOrderAndIsSavedBeforeTheSpend) {
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 20000);
    int balance = 20000;
    EventRecorder<> unlocked(EventBus::CardUnlocked);
    // Takes a copy of the stored text at the moment the balance changes. If the price were taken
    // before the unlock was saved, the copy would lack the new id. The check looks for the id
    // followed by the closing bracket, its place as the newest entry: after the second unlock the
    // text contains [13,8].
    std::string cardsDataAtSpend;
    auto spend = EventBus::CurrencyAmountChanged.AddListener(
        [&](ECurrencyType) { cardsDataAtSpend = StoredField("cardsData"); });

    for (std::size_t k = 0; k < kUnlockOrder.size(); ++k) {
        SCOPED_TRACE(k);
        // An impossible price, so an output left unwritten would show up.
        int price = -1;
        ASSERT_TRUE(Cards().TryGetUnlockPrice(price));
        EXPECT_EQ(price, kPrices[k]);
        EXPECT_TRUE(Cards().CanUnlockCard());
        const CardConfig* card = Cards().UnlockNextCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->ID(), kUnlockOrder[k]);
        EXPECT_TRUE(Cards().IsCardUnlocked(card->ID()));
        balance -= kPrices[k];
        EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), balance);
        EXPECT_EQ(unlocked.Count(), static_cast<int>(k) + 1);
        // The unlock was stored when the price was taken.
        EXPECT_NE(cardsDataAtSpend.find(std::to_string(card->ID()) + "]"), std::string::npos);
    }
    EventBus::CurrencyAmountChanged.RemoveListener(spend);
    EXPECT_TRUE(Cards().GetLockedCards().empty());
}

TEST_F(CardsTest, TheSavedUnlockRecordHasExactlyItsTwoKeysAndSurvivesAReload) {
    // Exactly the first two prices, 100 + 150, so both unlocks succeed and nothing remains.
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 250);
    Cards().UnlockNextCard();
    Cards().UnlockNextCard();
    // The text is compared whole, so renaming, adding or reordering a key fails here. Ids are kept
    // in the order of unlocking, and initial cards are not stored.
    EXPECT_EQ(StoredField("cardsData"), R"({"unlockedCards":[13,8],"unlockedCardsAmount":2})");

    // The store is reopened before the new service starts, so what the service knows afterwards
    // comes from the saved record.
    OpenStore();
    Restart();
    EXPECT_TRUE(Cards().IsCardUnlocked(13));
    EXPECT_TRUE(Cards().IsCardUnlocked(8));
    EXPECT_FALSE(Cards().IsCardUnlocked(2));
    int price = 0;
    EXPECT_TRUE(Cards().TryGetUnlockPrice(price));
    // The number of unlocks already made selects the price: after two, the third entry applies,
    // 200.
    EXPECT_EQ(price, 200);
}

TEST_F(CardsTest, UnlockingNeedsTheWholePriceInHardCurrency) {
    // One short of the first price of 100. The soft currency added next makes no difference, and
    // the last single unit shows that a balance equal to the price is enough.
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 99);
    EXPECT_FALSE(Cards().CanUnlockCard());
    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 1000);
    EXPECT_FALSE(Cards().CanUnlockCard());
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1);
    EXPECT_TRUE(Cards().CanUnlockCard());
}

TEST_F(CardsTest, WithEverythingUnlockedThereIsNoPriceAndUnlockingChangesNothing) {
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 20000);
    for (std::size_t k = 0; k < kUnlockOrder.size(); ++k) ASSERT_NE(Cards().UnlockNextCard(), nullptr);
    const int balance = CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
    // The recorder and the storage mark are set after the fourteen unlocks, so what they report
    // belongs to the attempt that follows.
    EventRecorder<> unlocked(EventBus::CardUnlocked);
    MarkStored();

    int price = -1;
    EXPECT_FALSE(Cards().TryGetUnlockPrice(price));
    // A failed query overwrites the output with 0 instead of leaving the caller's -1.
    EXPECT_EQ(price, 0);
    EXPECT_FALSE(Cards().CanUnlockCard());
    EXPECT_EQ(Cards().UnlockNextCard(), nullptr);

    EXPECT_FALSE(WrittenSinceMark());
    EXPECT_EQ(unlocked.Count(), 0);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), balance);
    // Counts the fourteen bought unlocks; the six initial cards are not part of the amount, and
    // the failed attempt does not raise it.
    EXPECT_EQ(Record().CardsData().UnlockedCardsAmount(), 14);
}

TEST_F(CardsTest, PastTheUnlockOrderARandomLockedCardIsUnlocked) {
    // The order names a single card, so the second unlock is already past its end, while three
    // prices keep the price rules out of the way. The running service follows the new
    // configuration without a restart.
    UseParameters(Parameters(R"([{"id": 13}])", "[10, 20, 30]"));
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1000);
    EXPECT_EQ(Cards().UnlockNextCard()->ID(), 13);

    // Locked now, in bank order: 1 2 3 6 8 9 10 12 19 21 22 24 25. A draw of 0 takes the first, a draw
    // of 1 the last.
    Engine::Random::SetScript({0.0f});
    EXPECT_EQ(Cards().UnlockNextCard()->ID(), 1);
    Engine::Random::SetScript({1.0f});
    // The upper end of the range must still give a valid index. Twelve cards are locked by now,
    // and multiplying 1.0 by 12 alone would point one past the last index, 11.
    EXPECT_EQ(Cards().UnlockNextCard()->ID(), 25);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 1000 - 10 - 20 - 30);
    // Random unlocks are stored like ordered ones, in the order they happened.
    EXPECT_EQ(Record().CardsData().unlockedCards, (std::vector<std::int32_t>{13, 1, 25}));
}

TEST_F(CardsTest, AShortPriceListRepeatsItsLastPriceAndSaysSo) {
    UseParameters(Parameters(R"([{"id": 13}, {"id": 8}, {"id": 2}])", "[40]"));
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1000);
    Cards().UnlockNextCard();
    int price = 0;
    // One unlock is made and the list has one entry, so this already reads past its end and gets
    // the last price, 40, again.
    EXPECT_TRUE(Cards().TryGetUnlockPrice(price));
    EXPECT_EQ(price, 40);
    Cards().UnlockNextCard();
    Cards().UnlockNextCard();
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 1000 - 3 * 40);
    // The price is needed past the end of the list several times, by the query and by the two
    // later unlocks, yet the error is logged once.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "unlockPrices"), 1);

    // No price at all: nothing can be unlocked.
    UseParameters(Parameters("[]", "[]"));
    // The new service reads the same record, with 13, 8 and 2 unlocked and 880 left. Locked cards
    // and money are both available, so the refusals below come from the empty price list alone.
    Restart();
    EXPECT_FALSE(Cards().TryGetUnlockPrice(price));
    EXPECT_FALSE(Cards().CanUnlockCard());
    EXPECT_EQ(Cards().UnlockNextCard(), nullptr);
}

TEST_F(CardsTest, AnOrderedCardThatIsNotLockedIsReplacedByARandomLockedOne) {
    // Card 11 is an initial card, 99 is not in the bank.
    UseParameters(Parameters(R"([{"id": 11}, {"id": 99}])", "[10, 10]"));
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 100);
    Engine::Random::SetScript({0.0f, 0.0f});
    // Each bad entry falls back to a draw of 0, which takes the first locked card: 1 for the entry
    // 11, then 2 for the entry 99, since 1 is unlocked by then. The price is still charged and the
    // card still saved.
    EXPECT_EQ(Cards().UnlockNextCard()->ID(), 1);
    EXPECT_EQ(Cards().UnlockNextCard()->ID(), 2);
    EXPECT_EQ(Record().CardsData().unlockedCards, (std::vector<std::int32_t>{1, 2}));
    // One error for each of the two unusable entries.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "unlockOrder entry"), 2);
}

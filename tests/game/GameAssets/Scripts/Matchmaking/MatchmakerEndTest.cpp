// The end of a match: the order of its steps, the money table (minimum, then doubling for the winning
// side), the rewards each saved, and the best-player award and place with ties going to the player.

#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "tests/game/GameAssets/Scripts/Matchmaking/MatchFixture.h"

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Matchmaking::EMatchMemberTeam;

// The order of the two steps shows in the row that earns 30 and wins: raised to 40 and then
// doubled gives 80, while doubling first would give 60. A loser with 55 is above the minimum and
// keeps 55.
TEST_F(MatchTest, TheMatchEndLiftsThePlayersMoneyToTheMinimumThenDoublesTheWinners) {
    // minMoneyReward is 40 in the authored configuration.
    struct Row {
        const char* name;
        EMatchMemberTeam winner;
        int earned;
        int paid;
    };
    const Row rows[] = {
        {"lost with nothing", EMatchMemberTeam::Team2, 0, 40},
        {"lost below the minimum", EMatchMemberTeam::Team2, 25, 40},
        {"lost above the minimum", EMatchMemberTeam::Team2, 55, 55},
        {"won with nothing", EMatchMemberTeam::Team1, 0, 80},
        {"won below the minimum", EMatchMemberTeam::Team1, 30, 80},
        {"won above the minimum", EMatchMemberTeam::Team1, 55, 110},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a new record the payouts and awards of earlier rows would add up in the balance.
        ResetRecord();
        CurrencyTypeExtensions::Add(ECurrencyType::Hard, 500);
        Matchmaker::CreateMatch();
        // Bots get 11 to 19, all below the minimum of 40, so a minimum wrongly applied to them
        // would show. Slot 3 holds 13 and ends with 26 if Team1 wins, or 13 if it loses.
        for (int i = 0; i < 10; ++i) Slot(i).Money = i == 0 ? row.earned : 10 + i;

        Matchmaker::EndMatch(row.winner);

        EXPECT_EQ(Slot(0).Money, row.paid);
        // The 500 held beforehand shows that the payout is added to the balance and does not
        // replace it: a loser without earnings ends at 540.
        EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 500 + row.paid);
        // Bots keep no minimum; the winning side's money is doubled, the losing side's kept.
        for (int i = 1; i < 10; ++i) {
            const bool winning = Slot(i).Team == row.winner;
            EXPECT_EQ(Slot(i).Money, winning ? 2 * (10 + i) : 10 + i) << i;
        }
    }
}

TEST_F(MatchTest, MatchEndedComesFirstWithTheMoneyAsEarnedAndEveryRewardIsSaved) {
    Matchmaker::CreateMatch();
    Slot(0).Money = 15;
    Slot(0).Exp = 120;
    Slot(0).Kill = 3;
    std::vector<std::string> steps;
    // Notes the money at the moment of the event. It still reads 15 there, although the same match
    // pays 80 (15 raised to 40, then doubled).
    auto ended = EventBus::MatchEnded.AddListener([&](bool won) {
        steps.push_back(std::string("ended ") + (won ? "won" : "lost") + " " + std::to_string(Slot(0).Money));
    });
    // Reads the balance inside the notification, so the step also proves that the amount is
    // already updated when listeners hear of it.
    auto paid = EventBus::CurrencyAmountChanged.AddListener([&](ECurrencyType) {
        steps.push_back("paid " + std::to_string(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard)));
    });

    Matchmaker::EndMatch(EMatchMemberTeam::Team1);
    EventBus::MatchEnded.RemoveListener(ended);
    EventBus::CurrencyAmountChanged.RemoveListener(paid);

    EXPECT_EQ(steps, (std::vector<std::string>{"ended won 15", "paid 80"}));
    // Written to the store: the balance, the rank points, the win and the best-player award.
    OpenStore();
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 80);
    EXPECT_EQ(Record().RanksData().PlayerPoints(), 120);
    EXPECT_EQ(Record().WinsAmount(), 1);
    EXPECT_EQ(Record().MVPAmount(), 1);
}

// The points of the match are added to those already held, 50 + 30 = 80, although the match is
// lost.
TEST_F(MatchTest, ALostMatchCountsNoWinAndAddsTheRankPointsEarned) {
    Record().RanksData().AddPlayerPoints(50);
    Matchmaker::CreateMatch();
    Slot(0).Exp = 30;
    // One opponent's kill puts the player behind. With no kills at all the player would win the
    // tie and get the award.
    Slot(6).Kill = 1;
    Matchmaker::EndMatch(EMatchMemberTeam::Team2);
    EXPECT_EQ(Record().WinsAmount(), 0);
    EXPECT_EQ(Record().MVPAmount(), 0);
    EXPECT_EQ(Record().RanksData().PlayerPoints(), 80);
}

// The place is one more than the number of members with strictly more kills. In the row behind
// two, slots 1 and 8 have 2 kills against the player's 1 and slot 3 ties, which gives place 3. The
// award goes with place 1.
TEST_F(MatchTest, ThePlayerWinsKillTiesForTheAwardAndThePlace) {
    struct Row {
        const char* name;
        std::vector<int> kills;  // slots 0..9
        int place;
        bool mvp;
    };
    const Row rows[] = {
        {"nobody killed", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, true},
        {"tied with a teammate and an opponent", {5, 0, 5, 0, 0, 0, 0, 5, 0, 0}, 1, true},
        {"one bot ahead", {3, 0, 0, 0, 0, 0, 4, 0, 0, 0}, 2, false},
        {"behind two, tied with one", {1, 2, 0, 1, 0, 0, 0, 0, 2, 0}, 3, false},
        {"alone on top", {7, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetRecord();
        Matchmaker::CreateMatch();
        for (int i = 0; i < 10; ++i) Slot(i).Kill = row.kills[static_cast<std::size_t>(i)];
        EXPECT_EQ(Matchmaker::GetPlayerPlaceInCurrentMatch(), row.place);
        // Team2 wins in every row, so the award is shown not to depend on winning the match.
        Matchmaker::EndMatch(EMatchMemberTeam::Team2);
        EXPECT_EQ(Record().MVPAmount(), row.mvp ? 1 : 0);
    }
}

// Twice 2,000,000,000 is 4,000,000,000, more than a 32-bit int can hold, so the amount stops at
// 2,147,483,647. Slot 1 is used because it is on the winning side.
TEST_F(MatchTest, DoublingStopsAtTheLargestAmount) {
    Matchmaker::CreateMatch();
    Slot(1).Money = 2'000'000'000;
    Matchmaker::EndMatch(EMatchMemberTeam::Team1);
    EXPECT_EQ(Slot(1).Money, 2'147'483'647);
}

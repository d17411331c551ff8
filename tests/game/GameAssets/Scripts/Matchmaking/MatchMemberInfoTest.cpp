// A match member's fragment text (one or two grey decimals) and its change events.

#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"

#include <gtest/gtest.h>

#include <string>

using Morvent::Matchmaking::MatchMemberInfo;

namespace {

// Checks a MatchMemberInfo on its own, comparing its fragment text with the exact markup built
// here and watching its events through listeners that read the member back while they run.
std::string Split(const std::string& whole, const std::string& decimals) {
    return whole + "<color=#AAAAAA>" + "." + "<size=75%>" + decimals + "</size>";
}

}  // namespace

TEST(MatchMemberInfo, FragmentsShowOneOrTwoRoundedDecimalsInGrey) {
    struct Row {
        float fragments;
        std::string text;
    };
    // The value is rounded to two decimals before it is split, and a trailing zero is dropped:
    // 3.257 becomes 3.26 and shows 26, 2.5 shows 5, while 1.05 keeps its leading zero. Rounding
    // can carry into the whole part, so 9.999 shows 10 and 0. The tie 0.125 goes up to 13.
    const Row rows[] = {
        {12.0f, Split("12", "0")},         {2.5f, Split("2", "5")},    {3.257f, Split("3", "26")},
        {0.0f, Split("0", "0")},           {0.125f, Split("0", "13")}, {1.05f, Split("1", "05")},
        {9.999f, Split("10", "0")},        {2.999f, Split("3", "0")},  {0.01f, Split("0", "01")},
        {123456.7f, Split("123456", "7")},
    };
    for (const Row& row : rows) {
        MatchMemberInfo member;
        member.Fragments = row.fragments;
        EXPECT_EQ(member.FragmentsToString(), row.text) << row.fragments;
    }
}

TEST(MatchMemberInfo, FragmentAndMoneyChangesRaiseTheirEventsAfterTheChange) {
    MatchMemberInfo member;
    std::vector<float> fragmentsSeen;
    std::vector<int> moneySeen;
    // The listener reads the field at the moment of the event, so seeing 2.5 and then 1.5 proves
    // the change comes first. Both values are exact in a float, which allows plain equality below.
    member.FragmentsChanged.Add([&] { fragmentsSeen.push_back(member.Fragments); });
    member.MoneyChanged.Add([&] { moneySeen.push_back(member.Money); });

    member.AddFragments(2.5f);
    member.SpendFragments(1.0f);
    member.AddMoney(10);
    member.Money = 99;  // a plain assignment announces nothing
    member.Fragments = 7.0f;

    EXPECT_EQ(fragmentsSeen, (std::vector<float>{2.5f, 1.5f}));
    EXPECT_EQ(moneySeen, (std::vector<int>{10}));
}

TEST(MatchMemberInfo, ANewMemberStartsEmpty) {
    const MatchMemberInfo member;
    EXPECT_EQ(member.Team, Morvent::Matchmaking::EMatchMemberTeam::Team1);
    EXPECT_TRUE(member.Name.empty());
    EXPECT_FALSE(member.IsPlayer);
    EXPECT_EQ(member.Fragments, 0.0f);
    EXPECT_EQ(member.Kill + member.Death + member.Exp + member.Money + member.AvatarIndex, 0);
}

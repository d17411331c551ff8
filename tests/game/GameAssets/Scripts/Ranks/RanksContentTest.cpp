// The authored ranks configuration keeps the limits the rank service relies on, and its curve opens the
// talents (rank 2) after one ordinary match and the weapons shop (rank 3) after a few. Its pictures are
// the generated ones the build puts in assets/Sprites.

#include <gtest/gtest.h>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"

using Morvent::Ranks::RanksParameters;

TEST(RanksContent, TheAuthoredRankTableRisesAndCoversEveryMatchMembersAvatar) {
    RanksParameters::ReleaseInstance();
    const RanksParameters* ranks = Morvent::Global::RanksParameters();
    ASSERT_NE(ranks, nullptr) << "assets/Parameters/RanksParameters.json must exist and load";
    ASSERT_FALSE(ranks->Ranks().empty());
    EXPECT_GT(ranks->MaxPoints(), 0);
    EXPECT_GT(ranks->MaxPlace(), 1);
    EXPECT_GE(ranks->Avatars().size(), 10u) << "the player and nine distinct bots";
    for (const auto& avatar : ranks->Avatars()) EXPECT_NE(avatar.Get(), nullptr) << avatar.Path();
    int previousBound = 0;
    int previousGap = 0;
    for (const Morvent::Ranks::RankConfig& rank : ranks->Ranks()) {
        SCOPED_TRACE(rank.Title());
        EXPECT_FALSE(rank.Title().empty());
        EXPECT_NE(rank.Icon(), nullptr);
        EXPECT_GT(rank.MaxPoints(), previousBound) << "bounds rise strictly";
        EXPECT_GE(rank.MaxPoints() - previousBound, previousGap)
            << "each rank takes at least as long as the last";
        EXPECT_GE(rank.Reward(), 0);
        previousGap = rank.MaxPoints() - previousBound;
        previousBound = rank.MaxPoints();
    }
    // An ordinary first match: about 8 kills, 3 won and 2 lost rounds.
    const int firstMatch = 8 * ranks->ExpForKill() + 3 * ranks->ExpForWin() + 2 * ranks->ExpForLose();
    EXPECT_GE(firstMatch, ranks->Ranks()[0].MaxPoints()) << "rank 2 (talents) after one match";
    ASSERT_GE(ranks->Ranks().size(), 3u);
    EXPECT_LE(ranks->Ranks()[1].MaxPoints(), 4 * firstMatch) << "rank 3 (weapons) within a few matches";
    RanksParameters::ReleaseInstance();
}

// The authored match configuration: nine or more distinct bot names short enough for the team panels,
// a positive minimum reward and kill money, and a score that ends a match.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "engine/log/Log.h"

using Morvent::Global;

TEST(MatchmakingContent, TheBotNamesAndRewardsMakeAPlayableMatch) {
    const auto* parameters = Global::MatchmakingParameters();
    ASSERT_NE(parameters, nullptr);
    EXPECT_GE(parameters->Names().size(), 9u);
    EXPECT_EQ(std::set<std::string>(parameters->Names().begin(), parameters->Names().end()).size(),
              parameters->Names().size());
    for (const std::string& name : parameters->Names()) {
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 10u) << name;
    }
    EXPECT_GT(parameters->MoneyRewardForKill(), 0);
    EXPECT_GT(parameters->MinMoneyReward(), 0);
    EXPECT_GE(parameters->ScoreToEndMatch(), 1);
}

TEST(MatchmakingContent, TheAuthoredConfigurationPassesTheStartUpCheck) {
    Engine::LogCapture log;
    EXPECT_TRUE(Morvent::Matchmaking::Matchmaker::ValidateConfiguration().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

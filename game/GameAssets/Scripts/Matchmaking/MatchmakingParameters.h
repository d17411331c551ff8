#pragma once
// The match configuration, "Parameters/MatchmakingParameters": money per kill, the lowest money a match
// pays the player, the pool of bot names and the round score that ends a match.
//
// The pool needs at least nine names (nine bots are drawn without repeats); fewer is reported at
// start-up (Matchmaker::ValidateConfiguration).

#include <cstdint>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/ParametersAsset.h"

namespace Morvent::Matchmaking {

class MatchmakingParameters : public ParametersAsset<MatchmakingParameters> {
public:
    int MoneyRewardForKill() const { return moneyRewardForKill; }
    int MinMoneyReward() const { return minMoneyReward; }
    const std::vector<std::string>& Names() const { return names; }
    int ScoreToEndMatch() const { return scoreToEndMatch; }

    template <class V>
    void Fields(V& v) {
        v("moneyRewardForKill", moneyRewardForKill);
        v("minMoneyReward", minMoneyReward);
        v("names", names);
        v("scoreToEndMatch", scoreToEndMatch);
    }

private:
    // Authored.
    std::int32_t moneyRewardForKill = 0;  // money credited to the killer of a body
    std::int32_t minMoneyReward = 0;      // the player's match money is raised to this at the match end
    std::vector<std::string> names;       // bot names
    std::int32_t scoreToEndMatch = 0;     // rounds a side must win to win the match
};

}  // namespace Morvent::Matchmaking

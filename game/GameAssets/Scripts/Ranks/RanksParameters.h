#pragma once
// The ranks configuration, "Parameters/RanksParameters": experience per kill and per won or lost round,
// the leaderboard scale, the rank table (lowest first) and the avatar pictures of every match member.
//
// Limits the content keeps (checked by the content tests, not at run time): at least one rank with
// strictly rising bounds, maxPoints above 0, and enough avatars for the player and nine distinct bots.

#include <cstdint>
#include <memory>
#include <vector>

#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "engine/render/Sprite.h"

namespace Morvent::Ranks {

class RanksParameters : public ParametersAsset<RanksParameters> {
public:
    int ExpForKill() const { return expForKill; }
    int ExpForWin() const { return expForWin; }
    int ExpForLose() const { return expForLose; }
    int MaxPoints() const { return maxPoints; }
    int MaxPlace() const { return maxPlace; }
    const std::vector<RankConfig>& Ranks() const { return ranks; }
    const std::vector<AssetByPath<Engine::Sprite>>& Avatars() const { return avatars; }

    template <class V>
    void Fields(V& v) {
        v("expForKill", expForKill);
        v("expForWin", expForWin);
        v("expForLose", expForLose);
        v("maxPoints", maxPoints);
        v("maxPlace", maxPlace);
        v("ranks", ranks);
        v("avatars", avatars);
    }

private:
    // Authored.
    std::int32_t expForKill = 0;    // experience per kill, added to the killer's match member
    std::int32_t expForWin = 0;     // experience per round end to every member of the winning team
    std::int32_t expForLose = 0;    // the same for the losing team
    std::int32_t maxPoints = 0;     // rank points at which the leaderboard place reaches 1
    std::int32_t maxPlace = 0;      // the place shown at 0 points
    std::vector<RankConfig> ranks;  // the rank table, lowest first
    std::vector<AssetByPath<Engine::Sprite>> avatars;  // indexed by avatar index
};

}  // namespace Morvent::Ranks

#pragma once
// One rank of the rank table, written inline in RanksParameters: its title and icon, the points at which
// the next rank starts, and the Hard reward paid when it is reached.

#include <cstdint>
#include <string>

#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/render/Sprite.h"

namespace Morvent::Ranks {

class RankConfig {
public:
    const std::string& Title() const { return title; }
    // nullptr when the icon is absent from the build (logged once).
    std::shared_ptr<Engine::Sprite> Icon() const { return icon.Get(); }
    int MaxPoints() const { return maxPoints; }
    int Reward() const { return reward; }

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("icon", icon);
        v("maxPoints", maxPoints);
        v("reward", reward);
    }

private:
    // Authored.
    std::string title;                 // shown by the player panel
    AssetByPath<Engine::Sprite> icon;  // rank icon
    std::int32_t maxPoints = 0;        // rank points; exclusive upper bound (the last rank's bounds nothing)
    std::int32_t reward = 0;           // Hard currency paid when this rank is reached
};

}  // namespace Morvent::Ranks

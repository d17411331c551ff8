#pragma once
// The progress record's `ranksData`: the player's name, rank points and avatar. Its operations arrive
// with the ranks feature; each setter is followed by a save of the whole progress record.

#include <cstdint>
#include <string>

namespace Morvent::Ranks {

struct RanksData {
    // Saved (in this order).
    std::string playerName;              // empty in a new record (a name is generated on first read)
    std::int32_t playerPoints = 0;       // rank points
    std::int32_t playerAvatarIndex = 0;  // index into the ranks configuration's avatars

    template <class V>
    void Fields(V& v) {
        v("playerName", playerName);
        v("playerPoints", playerPoints);
        v("playerAvatarIndex", playerAvatarIndex);
    }
};

}  // namespace Morvent::Ranks

#pragma once
// The progress record's `ranksData`: the player's name, rank points and avatar. Every setter assigns,
// then writes the whole progress record.
//
// The name is generated on its first read while it is empty ("Player_" and a number from 14245 to 98595)
// and saved at once, so whoever reads it first fixes it. It is stored as typed (the record's JSON escapes
// it) and must be shown with rich text off.

#include <cstdint>
#include <string>

namespace Morvent::Ranks {

class RanksData {
public:
    // The name, generating and saving one first when it is empty.
    const std::string& PlayerName();
    int PlayerPoints() const { return playerPoints; }
    // As saved; RanksManager::PlayerAvatarIndex gives it checked against the avatars.
    int PlayerAvatarIndex() const { return playerAvatarIndex; }

    void SetPlayerName(std::string name);
    // Signed add; a sum past the 32-bit range stops at its bound.
    void AddPlayerPoints(int value);
    void SetPlayerAvatar(int avatarIndex);

    template <class V>
    void Fields(V& v) {
        v("playerName", playerName);
        v("playerPoints", playerPoints);
        v("playerAvatarIndex", playerAvatarIndex);
    }

    // Saved (in this order). Public as plain record fields; the game changes them only through the
    // operations above, which save.
    std::string playerName;              // empty in a new record
    std::int32_t playerPoints = 0;       // rank points
    std::int32_t playerAvatarIndex = 0;  // index into RanksParameters::Avatars
};

}  // namespace Morvent::Ranks

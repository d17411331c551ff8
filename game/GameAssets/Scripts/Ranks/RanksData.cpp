/*
 * Changes the player's name, points and avatar in memory and then saves the whole progress through
 * SavesManager, so each completed change has already been passed on for saving.
 */
#include "GameAssets/Scripts/Ranks/RanksData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/math/Random.h"

namespace Morvent::Ranks {

namespace {

// Generated names: "Player_" and a number drawn uniformly from this range (upper bound excluded).
constexpr int kGeneratedNameFirst = 14245;
constexpr int kGeneratedNameEnd = 98596;

void SaveProgress() {
    Global::SavesManager().Save();
}

}  // namespace

const std::string& RanksData::PlayerName() {
    // Empty doubles as "not chosen yet": setting an empty name makes the next read generate a new
    // one.
    if (playerName.empty()) {
        playerName =
            "Player_" + std::to_string(Engine::Random::Range(kGeneratedNameFirst, kGeneratedNameEnd));
        SaveProgress();
    }
    return playerName;
}

void RanksData::SetPlayerName(std::string name) {
    playerName = std::move(name);
    SaveProgress();
}

void RanksData::AddPlayerPoints(int value) {
    // Adding in 64 bits avoids signed overflow before the clamp: 2147483647 plus 1 stays at
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(playerPoints) + value;
    playerPoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    SaveProgress();
}

void RanksData::SetPlayerAvatar(int avatarIndex) {
    playerAvatarIndex = avatarIndex;
    SaveProgress();
}

}  // namespace Morvent::Ranks

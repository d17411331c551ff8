#pragma once
// The player's standing: rank points, the rank they fall in and the progress inside it, the leaderboard
// place, and the player's name and avatar. A plain service created on first use (Global::RanksManager()),
// initialised once at start-up after tutorials and cards. It reads RanksParameters and changes the
// progress record's ranksData, which it reaches through the record on every call.
//
// Ranks of a points value, with the table's bounds b1 < b2 < ... (each rank's maxPoints):
//   points < b1 -> rank 1; b1 <= points < b2 -> rank 2; ... the last rank has no upper bound (isMax).
// A points value equal to a bound belongs to the next rank.
//
// Fallbacks for content or saves outside their limits (each logged): no ranks gives no rank (number 0);
// a saved or asked avatar index outside the avatars gives avatar 0; maxPoints of 0 or less gives place
// maxPlace up to 0 points and 1 above. Main thread only.

#include <memory>
#include <string>

#include "GameAssets/Scripts/Common/Singleton.h"
#include "engine/render/Sprite.h"

namespace Morvent::Ranks {

class RankConfig;
class RanksData;
class RanksParameters;

class RanksManager : public Singleton<RanksManager> {
public:
    ~RanksManager();

    // Takes the ranks configuration and listens to MatchStarted for the rest of the process.
    void Initialize();

    int PlayerPoints();
    // The points the player had when the last match started; 0 before the first match of the process.
    int StoredPoints() const { return storedPoints; }
    // May generate and save the name (see RanksData).
    const std::string& PlayerName();
    // The saved avatar index, or 0 (logged once per bad value) when it lies outside the avatars.
    int PlayerAvatarIndex();

    // The rank of `playerPoints` with its 1-based number and whether it is the last rank. nullptr (number
    // 0, isMax true) only when the configuration holds no rank.
    const RankConfig* GetRank(int playerPoints, int& number, bool& isMax) const;
    // Progress inside the rank, 0..1 (1 in the last rank). Fractional points serve counting animations.
    float GetRankProgress(float playerPoints) const;
    // Leaderboard place: maxPlace at 0 points (and below), falling linearly to 1 at maxPoints and above.
    int GetPlayerPlace(int playerPoints) const;

    // Adds rank points (saved). Only the reward model uses it.
    void AddPoints(int value);

    int GetAvatarsCount() const;
    // The avatar picture; an index outside the avatars gives avatar 0 (logged). nullptr when there are
    // no avatars or the picture is absent from the build.
    std::shared_ptr<Engine::Sprite> GetAvatarSprite(int avatarIndex) const;

    // Stores the name (saved), then raises PlayerNameChanged.
    void SetPlayerName(std::string name);
    // Stores the avatar (saved), then raises PlayerAvatarChanged. An index outside the avatars is refused
    // (logged; nothing stored or raised).
    void SetPlayerAvatar(int avatarIndex);

    void OnMatchStarted();

private:
    friend class Singleton<RanksManager>;
    RanksManager() = default;

    static RanksData& Data();
    bool IsAvatarIndexValid(int avatarIndex) const;

    // Runtime.
    const RanksParameters* parameters = nullptr;  // set by Initialize
    int storedPoints = 0;                         // points at the start of the last match
    mutable int reportedAvatarIndex = -1;         // the last bad saved index logged, so it is logged once
};

}  // namespace Morvent::Ranks

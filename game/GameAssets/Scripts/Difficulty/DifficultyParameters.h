#pragma once
// The adaptive difficulty's configuration, "Parameters/DifficultyParameters"
// (Global::DifficultyParameters()): how many player kills make one difficulty point and how many points
// make one level. One level up therefore takes killsInDifficultyPoint x pointsInDifficulty kills without
// a death in between. Both must be at least 1 (DifficultyController uses 1 in place of a smaller value,
// and says so once at start-up).
//
// For inspection while the game runs it also shows the saved counters (0 while no world is running).

#include <cstdint>

#include "GameAssets/Scripts/Common/ParametersAsset.h"

namespace Morvent::Difficulty {

class DifficultyParameters : public ParametersAsset<DifficultyParameters> {
public:
    int KillsInDifficultyPoint() const { return killsInDifficultyPoint; }
    int PointsInDifficulty() const { return pointsInDifficulty; }

    // The saved kill counter, points and level counted from 1; each 0 while no world is running.
    int Kills() const;
    int Points() const;
    int Difficulty() const;

    template <class V>
    void Fields(V& v) {
        v("killsInDifficultyPoint", killsInDifficultyPoint);
        v("pointsInDifficulty", pointsInDifficulty);
    }

private:
    // Inspection tools: step the level by hand through the controller (no game code calls them).
    void IncreaseDifficulty() const;
    void DecreaseDifficulty() const;

    // Authored.
    std::int32_t killsInDifficultyPoint = 0;  // player kills per difficulty point
    std::int32_t pointsInDifficulty = 0;      // difficulty points per level
};

}  // namespace Morvent::Difficulty

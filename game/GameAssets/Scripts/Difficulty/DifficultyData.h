#pragma once
// The progress record's `difficultyData`: the adaptive difficulty's counters. Every operation changes the
// fields, then writes the whole progress record at once. DifficultyController decides when each runs.
//
// JSON in the record: {"killsCounter": int, "difficultyPoints": int, "difficulty": int}, in this order.

#include <cstdint>

namespace Morvent::Difficulty {

class DifficultyData {
public:
    int KillsCounter() const { return killsCounter; }
    int DifficultyPoints() const { return difficultyPoints; }
    int Difficulty() const { return difficulty; }

    // killsCounter + 1.
    void AddKill();
    // killsCounter = 0, difficultyPoints + 1.
    void AddDifficultyPoint();
    // killsCounter = 0, difficultyPoints - 1.
    void SubtractDifficultyPoint();
    // difficultyPoints = 0, difficulty + 1.
    void IncreaseDifficulty();
    // difficultyPoints = points, difficulty - 1; killsCounter unchanged.
    void DecreaseDifficulty(int points);
    // difficulty = level, the rest unchanged. Only the repair of a saved level outside the configured
    // levels uses it.
    void SetDifficulty(int level);

    template <class V>
    void Fields(V& v) {
        v("killsCounter", killsCounter);
        v("difficultyPoints", difficultyPoints);
        v("difficulty", difficulty);
    }

    // Saved (in this order); all 0 in a new record. Public as plain record fields; the game changes them
    // only through the operations above, which save.
    std::int32_t killsCounter = 0;      // player kills since the last point change
    std::int32_t difficultyPoints = 0;  // points toward the next level
    std::int32_t difficulty = 0;        // current level, 0-based
};

}  // namespace Morvent::Difficulty

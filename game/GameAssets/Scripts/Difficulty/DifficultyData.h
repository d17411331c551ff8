#pragma once
// The progress record's `difficultyData`: the adaptive difficulty's counters. Its operations arrive with
// the difficulty service; each change is followed by a save of the whole progress record.

#include <cstdint>

namespace Morvent::Difficulty {

struct DifficultyData {
    // Saved (in this order); all 0 in a new record.
    std::int32_t killsCounter = 0;      // player kills since the last point change
    std::int32_t difficultyPoints = 0;  // points toward the next level
    std::int32_t difficulty = 0;        // current level, 0-based

    template <class V>
    void Fields(V& v) {
        v("killsCounter", killsCounter);
        v("difficultyPoints", difficultyPoints);
        v("difficulty", difficulty);
    }
};

}  // namespace Morvent::Difficulty

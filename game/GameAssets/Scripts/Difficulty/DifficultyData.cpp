/*
 * Applies each counter change and saves the record straight after it. No range is tested here, so
 * the caller must check levels and points beforehand.
 */
#include "GameAssets/Scripts/Difficulty/DifficultyData.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Difficulty {

namespace {

void SaveProgress() {
    Global::SavesManager().Save();
}

}  // namespace

void DifficultyData::AddKill() {
    ++killsCounter;
    SaveProgress();
}

void DifficultyData::AddDifficultyPoint() {
    killsCounter = 0;
    ++difficultyPoints;
    SaveProgress();
}

// Partial progress is lost as well: 4 kills and 2 points become 0 kills and 1 point.
void DifficultyData::SubtractDifficultyPoint() {
    killsCounter = 0;
    --difficultyPoints;
    SaveProgress();
}

void DifficultyData::IncreaseDifficulty() {
    difficultyPoints = 0;
    ++difficulty;
    SaveProgress();
}

void DifficultyData::DecreaseDifficulty(int points) {
    difficultyPoints = points;
    --difficulty;
    SaveProgress();
}

void DifficultyData::SetDifficulty(int level) {
    difficulty = level;
    SaveProgress();
}

}  // namespace Morvent::Difficulty

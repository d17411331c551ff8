/*
 * Registers the difficulty configuration as a JSON asset and gives a view of the saved progress
 * beside it. The readers go to the progress record only while a world exists, and the manual steps
 * go through the controller, so its level limits, logging and saving apply to them too.
 */
#include "GameAssets/Scripts/Difficulty/DifficultyParameters.h"

#include "GameAssets/Scripts/Difficulty/DifficultyController.h"
#include "GameAssets/Scripts/Difficulty/DifficultyData.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Difficulty::DifficultyParameters)

namespace Morvent::Difficulty {

namespace {

bool IsPlaying() {
    return Engine::World::Current() != nullptr;
}

}  // namespace

int DifficultyParameters::Kills() const {
    return IsPlaying() ? Global::SavesManager().DifficultyData().KillsCounter() : 0;
}

int DifficultyParameters::Points() const {
    return IsPlaying() ? Global::SavesManager().DifficultyData().DifficultyPoints() : 0;
}

int DifficultyParameters::Difficulty() const {
    // Level 0 shows as 1, which leaves 0 to mean that no world is running.
    return IsPlaying() ? Global::SavesManager().DifficultyData().Difficulty() + 1 : 0;
}

void DifficultyParameters::IncreaseDifficulty() const {
    Global::DifficultyController().IncreaseDifficulty();
}

void DifficultyParameters::DecreaseDifficulty() const {
    Global::DifficultyController().DecreaseDifficulty();
}

}  // namespace Morvent::Difficulty

/*
 * Turns kill and death events into steps of three saved counters and picks the bot skill profile
 * from the resulting level. Initialize comes first: it sets `parameters`, without which kills and
 * deaths are ignored, and subscribes to the bus. A kill climbs from OnKillAdded through
 * OnPlayerKill and AddDifficultyPoints to IncreaseDifficulty, stopping where a threshold is not
 * reached; a death goes through SubtractDifficultyPoints, which takes a point or drops the level.
 * The counters are read through Data() at each use, so the controller itself holds only the
 * configuration pointer and its log flags.
 */
#include "GameAssets/Scripts/Difficulty/DifficultyController.h"

#include <algorithm>
#include <string>

#include "AIParameters.h"
#include "GameAssets/Scripts/Difficulty/DifficultyData.h"
#include "GameAssets/Scripts/Difficulty/DifficultyParameters.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/log/Log.h"

namespace Morvent::Difficulty {

using Quenra::Vexhold::Actor;

// The listeners were registered with `this`, so they are withdrawn before the object goes.
DifficultyController::~DifficultyController() {
    EventBus::KillAdded.RemoveListener(this, &DifficultyController::OnKillAdded);
    EventBus::ActorDeath.RemoveListener(this, &DifficultyController::OnActorDeath);
}

void DifficultyController::Initialize() {
    Engine::Log::Info("Start-up: initialising DifficultyController.");
    parameters = Global::DifficultyParameters();
    if (parameters == nullptr) {
        Engine::Log::Error("DifficultyController: no " + DifficultyParameters::ResourcePath() +
                           "; the player's kills and deaths do not change the difficulty until it is added.");
    } else if (parameters->KillsInDifficultyPoint() < 1 || parameters->PointsInDifficulty() < 1) {
        Engine::Log::Error("DifficultyController: killsInDifficultyPoint and pointsInDifficulty in " +
                           DifficultyParameters::ResourcePath() + " must be at least 1; 1 is used for " +
                           "a smaller value.");
    }

    const int levels = MaxDifficulty();
    const int saved = Data().Difficulty();
    // With no profiles the saved level is left alone, and std::clamp is not given an upper bound
    // below its lower one. With 4 levels a saved 6 becomes 3; points and kills stay as they were.
    if (levels > 0 && (saved < 0 || saved >= levels)) {
        const int repaired = std::clamp(saved, 0, levels - 1);
        Engine::Log::Error("DifficultyController: the saved difficulty level " + std::to_string(saved) +
                           " is outside the " + std::to_string(levels) + " levels of " +
                           AIParameters::ResourcePath() + "; level " + std::to_string(repaired) +
                           " is used and saved.");
        Data().SetDifficulty(repaired);
    }

    // Removing first keeps a repeated call from registering twice, which would count each kill and
    // death double.
    EventBus::KillAdded.RemoveListener(this, &DifficultyController::OnKillAdded);
    EventBus::ActorDeath.RemoveListener(this, &DifficultyController::OnActorDeath);
    EventBus::KillAdded.AddListener(this, &DifficultyController::OnKillAdded);
    EventBus::ActorDeath.AddListener(this, &DifficultyController::OnActorDeath);
}

DifficultyData& DifficultyController::Data() {
    return Global::SavesManager().DifficultyData();
}

int DifficultyController::Difficulty() const {
    return Data().Difficulty();
}

const AIProfile* DifficultyController::CurrentProfile() const {
    const Morvent::AIParameters* ai = Global::AIParameters();
    const int level = Difficulty();
    const AIProfile* profile = ai != nullptr ? ai->GetProfile(level) : nullptr;
    if (profile == nullptr) {
        if (!reportedNoProfile) {
            reportedNoProfile = true;
            Engine::Log::Error("DifficultyController: " + AIParameters::ResourcePath() +
                               " is missing or has no profiles; bots have no skill profile.");
        }
        return nullptr;
    }
    const int levels = MaxDifficulty();
    // Remembering the level keeps the error from repeating for each bot created; a different bad
    // level is logged again.
    if ((level < 0 || level >= levels) && reportedLevel != level) {
        reportedLevel = level;
        Engine::Log::Error("DifficultyController: the difficulty level " + std::to_string(level) +
                           " is outside the " + std::to_string(levels) + " profiles; level " +
                           std::to_string(std::clamp(level, 0, levels - 1)) + " is used.");
    }
    return profile;
}

int DifficultyController::MaxDifficulty() const {
    const Morvent::AIParameters* ai = Global::AIParameters();
    return ai != nullptr ? static_cast<int>(ai->Profiles().size()) : 0;
}

// The floor of 1 matters for the points as well: DecreaseDifficulty stores PointsInDifficulty() -
// 1, which would be negative for a configured 0.
int DifficultyController::KillsInDifficultyPoint() const {
    return parameters != nullptr ? std::max(parameters->KillsInDifficultyPoint(), 1) : 1;
}

int DifficultyController::PointsInDifficulty() const {
    return parameters != nullptr ? std::max(parameters->PointsInDifficulty(), 1) : 1;
}

// ---- Results ------------------------------------------------------------------------------------------

void DifficultyController::OnKillAdded(Actor* killer) {
    if (killer != nullptr && killer->IsPlayerMember()) OnPlayerKill();
}

void DifficultyController::OnActorDeath(Actor* dead) {
    if (dead != nullptr && dead->IsPlayerMember()) SubtractDifficultyPoints();
}

// Each change saves the record, so a kill that completes both a point and a level writes it three
// times.
void DifficultyController::OnPlayerKill() {
    if (parameters == nullptr) return;
    Data().AddKill();
    // The test is >= because a saved counter may already exceed a lowered threshold: 4 saved kills
    // with a threshold of 3 give a point on the next kill, and the surplus is dropped.
    if (Data().KillsCounter() >= KillsInDifficultyPoint()) AddDifficultyPoints();
}

void DifficultyController::AddDifficultyPoints() {
    Data().AddDifficultyPoint();
    if (Data().DifficultyPoints() >= PointsInDifficulty()) IncreaseDifficulty();
}

void DifficultyController::SubtractDifficultyPoints() {
    if (parameters == nullptr) return;
    // With 3 points per level, a death at level 2 with 0 points gives level 1 with 2 points.
    if (Data().DifficultyPoints() <= 0) {
        DecreaseDifficulty();
        return;
    }
    Data().SubtractDifficultyPoint();
}

void DifficultyController::OnPlayerDeath() {
    SubtractDifficultyPoints();
}

// ---- Level changes ------------------------------------------------------------------------------------

void DifficultyController::IncreaseDifficulty() {
    // At the top level with 3 points per level, the third point goes back to 2, so the next point
    // arrives here again. Without profiles the limit is -1, so level 0 already counts as the top.
    if (Data().Difficulty() >= MaxDifficulty() - 1) {
        Data().SubtractDifficultyPoint();
        return;
    }
    Data().IncreaseDifficulty();
    // Read after the change: a new 0-based level of 3 logs "from 3 to 4".
    const int level = Data().Difficulty();
    Engine::Log::Info("[DifficultyController] Diffculty increased from " + std::to_string(level) + " to " +
                      std::to_string(level + 1));
}

void DifficultyController::DecreaseDifficulty() {
    if (Data().Difficulty() <= 0) return;
    Data().DecreaseDifficulty(PointsInDifficulty() - 1);
    const int level = Data().Difficulty();
    // The level is already lowered here, so the old one counted from 1 is level + 2: a new level
    // of 1 logs "from 3 to 2".
    Engine::Log::Info("[DifficultyController] Diffculty decreased from " + std::to_string(level + 2) +
                      " to " + std::to_string(level + 1));
}

}  // namespace Morvent::Difficulty

/*
 * Gives the game one place to reach its shared services and configuration assets: each accessor
 * forwards to the Instance() of its type and keeps nothing itself. Because no result is cached
 * here, a call reflects whatever Instance() returns at that moment. The return type tells the
 * caller what to expect. Services returned by reference can be used directly, scene components
 * come as pointers to be tested first, and parameter assets and banks come as pointers to const,
 * so they are read but not changed through here.
 */
#include "GameAssets/Scripts/Global.h"

#include "AIParameters.h"
#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Difficulty/DifficultyController.h"
#include "GameAssets/Scripts/Difficulty/DifficultyParameters.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Pickables/PickablesParameters.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Services/Analytics/AnalyticsDataCollector.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialsParameters.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "GameAssets/Scripts/Weapons/WeaponsParameters.h"
#include "_Project/Scripts/Cameras/EffectsPoolManager.h"
#include "_Project/Scripts/Levels/LevelController.h"

namespace Morvent {

// Returned by reference, so there is no null case for the caller to handle.
Morvent::Services::Analytics::AnalyticsDataCollector& Global::AnalyticsDataCollector() {
    return Morvent::Services::Analytics::AnalyticsDataCollector::Instance();
}

Morvent::EffectsPoolManager* Global::EffectsPoolManager() {
    return Morvent::EffectsPoolManager::Instance();
}

// A pointer, because the instance may be absent; GameController's load callbacks test it before
// showing a screen, and callers of this accessor need the same test.
Morvent::UI::UIController* Global::UIController() {
    return Morvent::UI::UIController::Instance();
}

Morvent::Audio::AudioManager* Global::AudioManager() {
    return Morvent::Audio::AudioManager::Instance();
}

Morvent::Levels::LevelController* Global::LevelController() {
    return Morvent::Levels::LevelController::Instance();
}

// Two tests are needed to reach the current map: this pointer, and then CurrentMap(), which is
// nullptr until the first launch.
Morvent::GameController* Global::GameController() {
    return Morvent::GameController::Instance();
}

// Balance reads and changes go through this record, and a currency change writes the whole of it,
// so several changes in a row mean several full saves.
Saves::SavesManager& Global::SavesManager() {
    return Saves::SavesManager::Instance();
}

Morvent::RoutinesHolder* Global::RoutinesHolder() {
    return Morvent::RoutinesHolder::Instance();
}

// Morvent::GeneralParameters is the asset class, while Global::GeneralParameters is this accessor
// of the same name. Having the asset does not guarantee its contents: HealthHUDTemplate() and
// BulletExplosionVFX() can still return nullptr.
const Morvent::GeneralParameters* Global::GeneralParameters() {
    return Morvent::GeneralParameters::Instance();
}

Ranks::RanksManager& Global::RanksManager() {
    return Ranks::RanksManager::Instance();
}

const Ranks::RanksParameters* Global::RanksParameters() {
    return Ranks::RanksParameters::Instance();
}

Cards::CardsManager& Global::CardsManager() {
    return Cards::CardsManager::Instance();
}

const Cards::CardsParameters* Global::CardsParameters() {
    return Cards::CardsParameters::Instance();
}

const Cards::CardsBank* Global::CardsBank() {
    return Cards::CardsBank::Instance();
}

const Matchmaking::MatchmakingParameters* Global::MatchmakingParameters() {
    return Matchmaking::MatchmakingParameters::Instance();
}

const Maps::MapsParameters* Global::MapsParameters() {
    return Maps::MapsParameters::Instance();
}

const Pickables::PickablesParameters* Global::PickablesParameters() {
    return Pickables::PickablesParameters::Instance();
}

const Weapons::WeaponsBank* Global::WeaponsBank() {
    return Weapons::WeaponsBank::Instance();
}

const Weapons::WeaponsParameters* Global::WeaponsParameters() {
    return Weapons::WeaponsParameters::Instance();
}

Talents::TalentsManager& Global::TalentsManager() {
    return Talents::TalentsManager::Instance();
}

const Talents::TalentsParameters* Global::TalentsParameters() {
    return Talents::TalentsParameters::Instance();
}

const Morvent::AIParameters* Global::AIParameters() {
    return Morvent::AIParameters::Instance();
}

// The controller holds the running logic and is returned as mutable; the numbers it works from are
// in the separate, read-only DifficultyParameters below.
Difficulty::DifficultyController& Global::DifficultyController() {
    return Difficulty::DifficultyController::Instance();
}

// Read the kill and point thresholds with care: the asset returns them as authored, so a value
// below 1 appears here unchanged, although the controller counts with 1 instead. Dividing by the
// raw value could therefore divide by zero.
const Difficulty::DifficultyParameters* Global::DifficultyParameters() {
    return Difficulty::DifficultyParameters::Instance();
}

Tutorials::TutorialsManager& Global::TutorialsManager() {
    return Tutorials::TutorialsManager::Instance();
}

// Const like the other configuration accessors; the matching manager above is the mutable side of
// the pair.
const Tutorials::TutorialsParameters* Global::TutorialsParameters() {
    return Tutorials::TutorialsParameters::Instance();
}

}  // namespace Morvent

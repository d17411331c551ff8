#pragma once
// The progress record: all of the player's progress in one record, and the service that owns it. It is
// kept in the preferences store under the key "Progress" as one compact JSON object whose keys are the
// saved fields below, in their order. It is loaded once, on the first call of Instance(), and written
// whole, then flushed, after every change (here or by the owner of a nested record, which changes its
// record in place and then calls Save).
//
// Load: an absent or empty text gives a new record (sounds on, music on, vibration off, every nested
// record in its initial state, counters 0), which is first written by the first change. A text that
// lacks some keys keeps the construction values for them (a missing switch reads false). The text is
// read field by field: a value of the wrong kind ({"plays": 3.5}) is left out with a logged warning
// naming it and keeps its initial value (a bad list element is dropped), every other value is kept,
// and the original text is kept aside. A stored value that cannot be read as a record at all (not
// JSON, not a JSON object, or not a text) is kept aside, logged as an error, and replaced by a new
// record. Kept aside means stored under the key "Progress.Unreadable" (or "Progress.Unreadable.<n>",
// the first unused n from 2, when that key is taken); a text already kept there is not kept again.
//
// Main thread only; load and save are synchronous.

#include <cstdint>
#include <string>

#include "GameAssets/Scripts/Cards/CardsData.h"
#include "GameAssets/Scripts/Difficulty/DifficultyData.h"
#include "GameAssets/Scripts/Economy/GameCurrenciesData.h"
#include "GameAssets/Scripts/Ranks/RanksData.h"
#include "GameAssets/Scripts/Talents/TalentsData.h"
#include "GameAssets/Scripts/Tutorials/TutorialsData.h"
#include "GameAssets/Scripts/Weapons/WeaponsData.h"

namespace Engine {
class Preferences;
}

namespace Morvent::Saves {

class SavesManager {
public:
    static constexpr const char* kPreferencesKey = "Progress";
    static constexpr const char* kUnreadableKey = "Progress.Unreadable";

    // A record in its construction state: nested records initial, counters 0, switches false.
    SavesManager() = default;

    // The record of the process; loads it on the first call.
    static SavesManager& Instance();
    // Points the record at another preferences store (tests) and forgets the loaded record, so the next
    // Instance() loads from that store. Without a call the process's default store is used.
    static void UseStore(Engine::Preferences& store);
    // Forgets the loaded record (and any store set by UseStore); the next Instance() loads again.
    static void Unload();

    // Writes the whole record under "Progress" and flushes the store.
    void Save();
    // Sets the haptics switch from isVibrationEnabled; called once at start-up.
    void Initialize();

    void SetSoundEnabled(bool value);
    void SetMusicEnabled(bool value);
    // Also switches haptics, before the record is stored.
    void SetVibrationEnabled(bool value);
    void AddPlays();
    void SetLastMapIndex(int value);
    void AddWin();
    void AddMVP();

    bool IsSoundsEnabled() const { return isSoundsEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    // The live nested records; their owners change them in place and then call Save.
    Tutorials::TutorialsData& TutorialsData() { return tutorialsData; }
    Cards::CardsData& CardsData() { return cardsData; }
    Economy::GameCurrenciesData& CurrenciesData() { return currenciesData; }
    Ranks::RanksData& RanksData() { return ranksData; }
    int Plays() const { return plays; }
    int LastMapIndex() const { return lastMapIndex; }
    int MVPAmount() const { return mvpAmount; }
    int WinsAmount() const { return winsAmount; }
    Difficulty::DifficultyData& DifficultyData() { return difficultyData; }
    Talents::TalentsData& TalentsData() { return talentsData; }
    Weapons::WeaponsData& WeaponsData() { return weaponsData; }

    template <class V>
    void Fields(V& v) {
        v("isSoundsEnabled", isSoundsEnabled);
        v("isMusicEnabled", isMusicEnabled);
        v("isVibrationEnabled", isVibrationEnabled);
        v("tutorialsData", tutorialsData);
        v("cardsData", cardsData);
        v("currenciesData", currenciesData);
        v("ranksData", ranksData);
        v("plays", plays);
        v("lastMapIndex", lastMapIndex);
        v("mvpAmount", mvpAmount);
        v("winsAmount", winsAmount);
        v("difficultyData", difficultyData);
        v("talentsData", talentsData);
        v("weaponsData", weaponsData);
    }

private:
    static Engine::Preferences& Store();
    static SavesManager Load();
    static SavesManager NewRecord();
    // Keeps a stored text under the first free "Progress.Unreadable..." key, or finds the key that
    // already holds it; returns the key.
    static std::string KeepAside(const std::string& text);

    // Saved (in this order).
    bool isSoundsEnabled = false;
    bool isMusicEnabled = false;
    bool isVibrationEnabled = false;
    Tutorials::TutorialsData tutorialsData;
    Cards::CardsData cardsData;
    Economy::GameCurrenciesData currenciesData;
    Ranks::RanksData ranksData;
    std::int32_t plays = 0;         // matches started
    std::int32_t lastMapIndex = 0;  // index in the maps configuration of the map launched last
    std::int32_t mvpAmount = 0;     // matches in which the player was the best player
    std::int32_t winsAmount = 0;    // matches won
    Difficulty::DifficultyData difficultyData;
    Talents::TalentsData talentsData;
    Weapons::WeaponsData weaponsData;
};

}  // namespace Morvent::Saves

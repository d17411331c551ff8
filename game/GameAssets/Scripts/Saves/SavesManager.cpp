/*
 * Keeps one progress record in memory and mirrors it as JSON text in a preferences store. Instance
 * creates the record through Load, which falls back to NewRecord when there is no usable text. The
 * setters change a member and then call Save, which rewrites the whole record. The cached record
 * and the store override are shared by all of this, so switching stores also drops the record.
 */
#include "GameAssets/Scripts/Saves/SavesManager.h"

#include <memory>
#include <string>

#include "engine/input/Haptics.h"
#include "engine/log/Log.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"

namespace Morvent::Saves {

namespace {

// Null until the first Instance call and again after UseStore or Unload. Those two destroy the
// record, so references taken from Instance, or to its nested records, must not be kept across
// them.
std::unique_ptr<SavesManager> instance;
// Not owned: the store given to UseStore has to stay alive until Unload or another UseStore
// replaces it.
Engine::Preferences* storeOverride = nullptr;

}  // namespace

SavesManager& SavesManager::Instance() {
    if (!instance) instance = std::make_unique<SavesManager>(Load());
    return *instance;
}

void SavesManager::UseStore(Engine::Preferences& store) {
    storeOverride = &store;
    // Nothing is written here, so a nested record changed in place without a following Save loses
    // that change.
    instance.reset();
}

void SavesManager::Unload() {
    storeOverride = nullptr;
    instance.reset();
}

Engine::Preferences& SavesManager::Store() {
    return storeOverride != nullptr ? *storeOverride : Engine::Preferences::Default();
}

SavesManager SavesManager::NewRecord() {
    // A new record reaches the store with the first change, not now.
    SavesManager record;
    // The member initialisers leave every switch false, so the ones that start on are set here.
    // Load fills a default-constructed record instead, which is why these values do not apply to a
    // text that merely lacks the keys.
    record.isSoundsEnabled = true;
    record.isMusicEnabled = true;
    record.isVibrationEnabled = false;
    return record;
}

SavesManager SavesManager::Load() {
    Engine::Preferences& store = Store();
    // The kind is tested before the value is read as text. A stored number, for instance, is kept
    // aside in its JSON form.
    if (store.HasKey(kPreferencesKey) && !store.IsString(kPreferencesKey)) {
        const std::string key = KeepAside(store.GetJsonText(kPreferencesKey));
        Engine::Log::Error("The saved progress under \"" + std::string(kPreferencesKey) +
                           "\" is not a text; it is kept under \"" + key +
                           "\" and a new progress record is used.");
        return NewRecord();
    }
    const std::string text = store.GetString(kPreferencesKey);
    if (text.empty()) return NewRecord();

    Engine::JsonParseResult parsed = Engine::JsonParse(text);
    SavesManager record;
    Engine::FieldByFieldResult read;
    if (parsed.ok) read = Engine::FromJsonFieldByField(parsed.value, record);
    // After a parse failure `read` was never filled, so parsed.ok is tested first, and the message
    // below takes the parser's error.
    if (!parsed.ok || !read.ok) {
        const std::string key = KeepAside(text);
        Engine::Log::Error("The saved progress under \"" + std::string(kPreferencesKey) +
                           "\" could not be read (" + (parsed.ok ? read.problems.front() : parsed.error) +
                           "); it is kept under \"" + key + "\" and a new progress record is used.");
        return NewRecord();
    }
    if (!read.problems.empty()) {
        for (const std::string& problem : read.problems) {
            Engine::Log::Warning("The saved progress has a value that cannot be read (" + problem +
                                 "); it is left out and keeps its initial value.");
        }
        // The copy must be made now: the next Save overwrites the main key with a record that
        // lacks the values left out.
        const std::string key = KeepAside(text);
        Engine::Log::Warning(
            "Every other value of the saved progress is kept; its original text is kept "
            "under \"" +
            key + "\".");
    }
    return record;
}

std::string SavesManager::KeepAside(const std::string& text) {
    Engine::Preferences& store = Store();
    std::string key = kUnreadableKey;
    // Each taken key is compared before moving on. If "Progress.Unreadable" holds another text, n
    // = 2 gives "Progress.Unreadable.2", which is used if free or if it already holds this text.
    for (int n = 2; store.HasKey(key); ++n) {
        // The same text kept by an earlier run (nothing was saved since) is not kept twice.
        if (store.IsString(key) && store.GetString(key) == text) return key;
        key = std::string(kUnreadableKey) + "." + std::to_string(n);
    }
    store.SetString(key, text);
    store.Flush();
    return key;
}

void SavesManager::Save() {
    Engine::Preferences& store = Store();
    store.SetString(kPreferencesKey, Engine::ToJsonText(*this, Engine::JsonStyle::Compact));
    store.Flush();
}

void SavesManager::Initialize() {
    Engine::Log::Info("Start-up: initialising SavesManager.");
    // Loading only fills the member, so the stored choice reaches the haptics system here; later
    // changes go through SetVibrationEnabled.
    Engine::Haptics::SetEnabled(isVibrationEnabled);
}

void SavesManager::SetSoundEnabled(bool value) {
    isSoundsEnabled = value;
    Save();
}

void SavesManager::SetMusicEnabled(bool value) {
    isMusicEnabled = value;
    Save();
}

void SavesManager::SetVibrationEnabled(bool value) {
    isVibrationEnabled = value;
    Engine::Haptics::SetEnabled(value);
    Save();
}

void SavesManager::AddPlays() {
    ++plays;
    Save();
}

void SavesManager::SetLastMapIndex(int value) {
    lastMapIndex = value;
    Save();
}

void SavesManager::AddWin() {
    ++winsAmount;
    Save();
}

void SavesManager::AddMVP() {
    ++mvpAmount;
    Save();
}

}  // namespace Morvent::Saves

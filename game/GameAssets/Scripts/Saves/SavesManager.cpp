#include "GameAssets/Scripts/Saves/SavesManager.h"

#include <memory>
#include <string>

#include "engine/input/Haptics.h"
#include "engine/log/Log.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Preferences.h"

namespace Morvent::Saves {

namespace {

std::unique_ptr<SavesManager> instance;
Engine::Preferences* storeOverride = nullptr;

}  // namespace

SavesManager& SavesManager::Instance() {
    if (!instance) instance = std::make_unique<SavesManager>(Load());
    return *instance;
}

void SavesManager::UseStore(Engine::Preferences& store) {
    storeOverride = &store;
    instance.reset();
}

void SavesManager::Unload() {
    storeOverride = nullptr;
    instance.reset();
}

Engine::Preferences& SavesManager::Store() {
    return storeOverride != nullptr ? *storeOverride : Engine::Preferences::Default();
}

SavesManager SavesManager::Load() {
    const std::string text = Store().GetString(kPreferencesKey);
    if (!text.empty()) {
        SavesManager record;
        Engine::ReadResult read = Engine::FromJsonText(text, record);
        if (read.ok) return record;
        KeepUnreadable(text, read.error);
    }
    // A new record. It reaches the store with the first change, not now.
    SavesManager record;
    record.isSoundsEnabled = true;
    record.isMusicEnabled = true;
    record.isVibrationEnabled = false;
    return record;
}

void SavesManager::KeepUnreadable(const std::string& text, const std::string& reason) {
    Engine::Preferences& store = Store();
    std::string key = kUnreadableKey;
    for (int n = 2; store.HasKey(key); ++n) key = std::string(kUnreadableKey) + "." + std::to_string(n);
    store.SetString(key, text);
    store.Flush();
    Engine::Log::Error("The saved progress under \"" + std::string(kPreferencesKey) +
                       "\" could not be read (" + reason + "); it is kept under \"" + key +
                       "\" and a new progress record is used.");
}

void SavesManager::Save() {
    Engine::Preferences& store = Store();
    store.SetString(kPreferencesKey, Engine::ToJsonText(*this, Engine::JsonStyle::Compact));
    store.Flush();
}

void SavesManager::Initialize() {
    Engine::Log::Info("Start-up: initialising SavesManager.");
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

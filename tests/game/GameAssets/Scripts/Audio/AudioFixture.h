#pragma once
// Pieces for tests of the sound service and of what plays sounds: a progress record of its own in a
// temporary preferences store, the null audio backend, a sound bank read from JSON text whose clips are
// silent clips of known lengths put into the resource cache, and an AudioManager with its listener built
// from an object node as the boot scene authors it.
//
// Bank of these tests (clip lengths in seconds):
//   1 "Beep" 0.5 (clip Beep) | 2 "Hum" looped 1.0 | 3 "Mute" no clip | 4 "Wobble" randomPitch 0.2
//   5 "Pick" two clips (PickA 0.25, PickB 0.75) | 10 "MenuTheme" 2.0 | 11 "BattleTheme" 3.0

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/Audio/AudioBank.h"
#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioNull.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"

// A preferences store in a fresh temporary folder that the progress record uses while it lives.
class TemporaryProgressStore {
public:
    TemporaryProgressStore() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::Preferences>(folder);
        Morvent::Saves::SavesManager::UseStore(*store);
    }
    ~TemporaryProgressStore() {
        Morvent::Saves::SavesManager::Unload();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    TemporaryProgressStore(const TemporaryProgressStore&) = delete;
    TemporaryProgressStore& operator=(const TemporaryProgressStore&) = delete;

    Engine::Preferences& Store() { return *store; }
    // The stored progress record, "" when nothing was written.
    std::string Stored() const { return store->GetString("Progress"); }
    // Stores a record text, as a previous run would have left it, and forgets the loaded record.
    void StoreRecord(const std::string& text) {
        store->SetString("Progress", text);
        store->Flush();
        Morvent::Saves::SavesManager::Unload();
        Morvent::Saves::SavesManager::UseStore(*store);
    }

private:
    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
};

namespace AudioFixture {

inline constexpr const char* kBankText = R"({"items": [
    {"id": 1, "name": "Beep", "soundList": ["Tests/Clips/Beep"]},
    {"id": 2, "name": "Hum", "soundList": ["Tests/Clips/Hum"], "isLooped": true},
    {"id": 3, "name": "Mute", "soundList": []},
    {"id": 4, "name": "Wobble", "soundList": ["Tests/Clips/Beep"], "volume": 0.5, "randomPitch": 0.2},
    {"id": 5, "name": "Pick", "soundList": ["Tests/Clips/PickA", "Tests/Clips/PickB"]},
    {"id": 10, "name": "MenuTheme", "soundList": ["Tests/Clips/MenuTheme"], "volume": 0.45},
    {"id": 11, "name": "BattleTheme", "soundList": ["Tests/Clips/BattleTheme"], "volume": 0.35}
]})";

inline constexpr const char* kManagerNode = R"({
    "id": 1, "name": "Audio",
    "components": [{"type": "AudioManager", "menuMusic": {"id": 10}, "gameplayMusic": {"id": 11}, "listener": 2}],
    "children": [{"id": 2, "name": "Listener", "components": [{"type": "AudioListener"}]}]
})";

inline const std::vector<std::pair<std::string, float>>& Clips() {
    static const std::vector<std::pair<std::string, float>> clips = {
        {"Beep", 0.5f},   {"Hum", 1.0f},       {"PickA", 0.25f},
        {"PickB", 0.75f}, {"MenuTheme", 2.0f}, {"BattleTheme", 3.0f}};
    return clips;
}

// Puts the silent clips and the bank read from kBankText into the cache; the bank is looked up afresh.
inline void PutBank() {
    for (const auto& [name, seconds] : Clips()) {
        Engine::Resources::Put("Tests/Clips/" + name, Engine::AudioClip::Silent(name, seconds));
    }
    auto bank = std::make_shared<Morvent::Audio::AudioBank>();
    const Engine::ReadResult read = Engine::FromJsonText(kBankText, *bank);
    ASSERT_TRUE(read.ok) << read.error;
    Morvent::Audio::AudioBank::ReleaseInstance();
    Engine::Resources::Put(Morvent::Audio::AudioBank::ResourcePath(), bank);
    // Loaded now, so the bank's own cache holds it (and its clips) through asset releases.
    ASSERT_EQ(Morvent::Audio::AudioBank::Instance(), bank.get());
}

inline void RemoveBank() {
    Morvent::Audio::AudioBank::ReleaseInstance();
    Engine::Resources::Put(Morvent::Audio::AudioBank::ResourcePath(), nullptr);
    for (const auto& clip : Clips()) Engine::Resources::Put("Tests/Clips/" + clip.first, nullptr);
}

// An AudioManager with its listener at the root of the active scene.
inline Morvent::Audio::AudioManager* CreateManager() {
    Engine::JsonParseResult parsed = Engine::JsonParse(kManagerNode);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    std::shared_ptr<Engine::ObjectTemplate> node =
        Engine::ObjectTemplate::FromNode(parsed.value, "audio", error);
    EXPECT_TRUE(node) << error;
    if (!node) return nullptr;
    return Engine::Instantiate<Morvent::Audio::AudioManager>(node.get());
}

}  // namespace AudioFixture

/*
 * Takes the process from its options to its shutdown through free functions that share one hidden
 * state: the notice for a run without saving and the first fatal message. ApplyBootOptions clears
 * that state, so it comes before anything that may record into it. Code started by the boot scene
 * reads the notice and can record a failure, which stays readable after shutdown.
 */
#include "GameAssets/Scripts/Startup/GameBoot.h"

#include <string>
#include <vector>

#include "Vexhold/Scripts/Settings/SettingsManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"

namespace Morvent::Startup {

namespace {

struct BootState {
    std::string savingNotice;
    std::string failure;
};

// A local static is built on first use, so the state exists however early a caller asks for it.
BootState& State() {
    static BootState state;
    return state;
}

}  // namespace

void ClearBootState() {
    State() = BootState{};
}

void ApplyBootOptions(const BootOptions& options) {
    ClearBootState();
    if (!options.dataDir.empty()) Engine::PersistentData::SetFolder(options.dataDir);
    if (!options.assetsDir.empty()) Engine::Resources::SetRoot(options.assetsDir);
    // Tests whether a seed was given, not its value: a seed of 0 is used as 0 and does not fall
    // back to the clock.
    if (options.seed) {
        Engine::Random::Seed(*options.seed);
    } else {
        Engine::Random::SeedFromClock();
    }
    Engine::Audio::InitBackend(options.headless);
}

bool CheckDataFolder(std::string& message) {
    std::string problem;
    if (Engine::PersistentData::CheckUsable(problem)) return true;
    message = problem +
              ", so the player's progress cannot be saved there. Fix: pass --data-dir with a folder this "
              "user can write to, or make that path a writable folder.";
    return false;
}

void ContinueWithoutSaving(const std::string& message) {
    Engine::PersistentData::DisableSaving();
    // SavingNotice reads an empty string as "saving works", so the message passed in must not be
    // empty or the player sees no notice.
    State().savingNotice = message;
    Engine::Log::Error("Playing without saving: " + message);
}

const std::string& SavingNotice() {
    return State().savingNotice;
}

void FailAndQuit(const std::string& message) {
    Engine::Log::Error(message);
    // When two failures occur in one run, both are logged but FailureMessage keeps the first.
    // Without a current world no quit is requested, yet the message is still kept.
    if (State().failure.empty()) State().failure = message;
    if (Engine::World* world = Engine::World::Current()) world->RequestQuit();
}

const std::string& FailureMessage() {
    return State().failure;
}

bool LoadBootScene(std::string_view path, std::string& error) {
    // The errors logged while loading say what is wrong with the file; keep them for the caller.
    std::vector<std::string> faults;
    // Added before RunAll, so errors logged by the start-up functions are collected too. The sink
    // writes into a local vector by reference and must be removed before this function returns.
    // Each text is copied, because a string_view does not own its characters.
    const int sink = Engine::Log::AddSink([&faults](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) faults.emplace_back(text);
    });
    Engine::Startup::RunAll();
    const Engine::Scene* boot = Engine::SceneManager::LoadBoot(path);
    Engine::Log::RemoveSink(sink);
    if (boot) {
        Engine::World::Get().AddBackgroundHook(SaveForBackground);
        return true;
    }
    error = "cannot load the boot scene '" + std::string(path) + "' (" +
            Engine::Resources::FilePath(path, ".json") + ")";
    for (const std::string& fault : faults) error += "\n  " + fault;
    return false;
}

void SaveForBackground() {
    for (Quenra::Vexhold::SettingsManager* manager : Engine::FindAll<Quenra::Vexhold::SettingsManager>()) {
        manager->SaveLoaded();
    }
    Engine::Preferences::Default().Flush();
}

void Shutdown(Engine::World& world) {
    // Quit runs first, so whatever components put in the preferences store during their quit calls
    // is part of the flush.
    world.Quit();
    Engine::Preferences::Default().Flush();
}

}  // namespace Morvent::Startup

#pragma once
// The real game booted on the shipped assets, headless, as a new run of the game would start it, for the
// whole-game scenario tests: the start-up functions to run again, the process's services and the match
// roster started afresh, the boot options applied (the shared data folder, the case's seed, the null audio
// backend) and an empty preferences store. Each case then loads the boot scene into its own world:
//
//   class MapsScenario : public Morvent::Tests::GameScenario {
//   protected:
//       MapsScenario() : GameScenario(21) {}
//   };
//   TEST_F(MapsScenario, ...) {
//       Engine::World world;
//       std::string error;
//       ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
//       ...
//       EXPECT_EQ(ErrorLines(), "");
//   }
//
// GameScenarioWithParam<T> is the same fixture for a table of cases (TEST_P).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Difficulty/DifficultyController.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Services/Analytics/AnalyticsDataCollector.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "engine/core/Startup.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"

namespace Morvent::Tests {

// The data folder of every game booted by this test process, removed when the process ends. One for the
// whole process: the preferences store keeps the folder it was first opened with, so a folder per suite
// would be gone from under the store once its suite had ended.
inline const std::filesystem::path& ScenarioDataFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("morvent-scenarios-" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

class GameScenario : public ::testing::Test {
protected:
    explicit GameScenario(std::uint64_t seed) : seed(seed) {}

    void SetUp() override {
        Engine::Startup::ResetForTests();
        // The services and the roster of an earlier boot in this process would otherwise carry their
        // state and their bus listeners into this one.
        Saves::SavesManager::Unload();
        Tutorials::TutorialsManager::ReleaseInstance();
        Cards::CardsManager::ReleaseInstance();
        Talents::TalentsManager::ReleaseInstance();
        Ranks::RanksManager::ReleaseInstance();
        Difficulty::DifficultyController::ReleaseInstance();
        Services::Analytics::AnalyticsDataCollector::ReleaseInstance();
        Matchmaking::Matchmaker::ResetForTests();
        UI::Screens::MainMenuScreenUI::ForgetCharacterBackground();

        Startup::BootOptions options;
        options.headless = true;
        options.dataDir = ScenarioDataFolder().string();
        options.seed = seed;
        Startup::ApplyBootOptions(options);
        // A first run: nothing stored, on disk as in memory.
        std::filesystem::create_directories(ScenarioDataFolder());
        Engine::Preferences& store = Engine::Preferences::Default();
        store.DeleteAll();
        store.Flush();
    }
    void TearDown() override {
        Saves::SavesManager::Unload();
        Engine::Resources::SetRoot(MORVENT_ASSETS_DIR);
    }

    // The error lines logged so far, one per line; empty when there were none.
    std::string ErrorLines() const {
        std::string all;
        for (const Engine::LogLine& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }

    const std::uint64_t seed;
    Engine::LogCapture log;
};

template <class Param>
class GameScenarioWithParam : public GameScenario, public ::testing::WithParamInterface<Param> {
protected:
    using GameScenario::GameScenario;
};

}  // namespace Morvent::Tests

// A windowed start with a data folder that cannot hold the progress, on the real assets: the game boots
// into the main menu with the notice in front of every screen, naming the folder and the fix; a tap on
// its OK button closes it; the player plays on and nothing is written anywhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/Screens/DataFolderPopupUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::UI::Screens::DataFolderPopupUI;
using Morvent::UI::Screens::MainMenuScreenUI;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The centre of a widget in screen pixels, where a finger taps it.
Engine::Vector2 CentreOf(const Engine::Component* widget) {
    Engine::Vector3 corners[4];
    widget->Owner()->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace

class DataFolderScenario : public Morvent::Tests::GameScenario {
protected:
    DataFolderScenario() : GameScenario(3) {}

    void TearDown() override {
        GameScenario::TearDown();
        // Saving on again, in the process's data folder.
        Morvent::Startup::ClearBootState();
        Engine::PersistentData::SetFolder(Morvent::Tests::ScenarioDataFolder());
    }
};

TEST_F(DataFolderScenario, AWindowedRunWithAFolderThatCannotBeUsedShowsTheNoticeAndSavesNothing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morvent-datafolder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path notAFolder = folder / "progress";
    std::ofstream(notAFolder) << "a file where the data folder belongs";

    Morvent::Startup::BootOptions options;
    options.headless = true;
    options.dataDir = notAFolder.string();
    options.seed = seed;
    Morvent::Startup::ApplyBootOptions(options);

    std::string message;
    ASSERT_FALSE(Morvent::Startup::CheckDataFolder(message));
    EXPECT_NE(message.find(notAFolder.string()), std::string::npos) << message;
    EXPECT_NE(message.find("is a file, not a folder"), std::string::npos) << message;
    Morvent::Startup::ContinueWithoutSaving(message);
    // The store the game writes to, opened in the process's data folder before this boot.
    const std::filesystem::path storeFile = Engine::Preferences::Default().FilePath();
    const bool storeExisted = std::filesystem::exists(storeFile);
    const std::string storeBefore = storeExisted ? ReadFile(storeFile) : "";

    {
        Engine::World world;
        world.SetFrameTime(1.0f / 60.0f);
        std::string error;
        ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
        world.RunFrames(600);

        Morvent::UI::UIController* ui = Morvent::UI::UIController::Instance();
        ASSERT_NE(ui, nullptr);
        MainMenuScreenUI* menu = ui->GetScreen<MainMenuScreenUI>();
        ASSERT_NE(menu, nullptr) << "the game went on into the main menu";
        DataFolderPopupUI* notice = ui->GetScreen<DataFolderPopupUI>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->IsShown());
        ASSERT_NE(notice->MessageText(), nullptr);
        EXPECT_EQ(notice->MessageText()->GetText(), "T" + message.substr(1)) << "opens a sentence";
        EXPECT_FALSE(notice->MessageText()->RichText()) << "a path is shown as it is";
        Engine::SceneObject* screens = ui->ScreensRoot()->Owner();
        EXPECT_EQ(screens->Child(screens->ChildCount() - 1), notice->Owner()) << "in front of the menu";

        // A tap on OK closes it; the menu behind is then the top screen.
        Morvent::UI::ButtonUI* ok = nullptr;
        for (Morvent::UI::ButtonUI* button :
             notice->Owner()->GetComponentsInChildren<Morvent::UI::ButtonUI>(true))
            if (button->Owner()->Name() == "OkButton") ok = button;
        ASSERT_NE(ok, nullptr);
        const Engine::Vector2 at = CentreOf(ok);
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, at);
        world.RunFrames(1);
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, at);
        world.RunFrames(60);
        EXPECT_EQ(ui->GetScreen<DataFolderPopupUI>(), nullptr);
        EXPECT_TRUE(menu->IsShown());

        // Changes are taken in play and never stored.
        Morvent::Audio::AudioManager::Instance()->SetSoundsEnabled(false);
        EXPECT_FALSE(Morvent::Saves::SavesManager::Instance().IsSoundsEnabled());
        EXPECT_FALSE(Engine::Preferences::Default().Flush());
        Morvent::Startup::Shutdown(world);
    }
    EXPECT_EQ(ReadFile(notAFolder), "a file where the data folder belongs");
    EXPECT_EQ(std::filesystem::exists(storeFile), storeExisted);
    if (storeExisted) {
        EXPECT_EQ(ReadFile(storeFile), storeBefore);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, notAFolder.string()), 1) << "reported once";
    std::filesystem::remove_all(folder);
}

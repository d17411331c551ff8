// The loading screen's two looks, its touch blocking from the start of its show, and its place in front.

#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

using Morvent::UI::Screens::LoadingScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;

// Runs the loading screen through the kinds of parameters a caller may pass and checks the title,
// its background and the input state, then checks sibling order against another screen. The screen
// is hidden after each row, so every look is applied by a new show.
TEST_F(SceneFlowTest, TheLoadingScreenShowsTheTitleOnlyWhenItsParametersOverrideTheLook) {
    struct Row {
        const char* name;
        std::shared_ptr<const Morvent::UI::ScreenParameters> parameters;
        bool titleShown;
        const char* title;
    };
    // Parameters built without arguments don't override the look, even when a title is filled in;
    // the distinct text would reveal a leak.
    auto notOverriding = std::make_shared<LoadingScreenUI::Parameters>();
    notOverriding->Title = "IGNORED";
    const Row rows[] = {
        {"no parameters", nullptr, false, "TEMPLATE"},
        {"parameters of another screen", std::make_shared<MainMenuScreenUI::Parameters>(true), false,
         "TEMPLATE"},
        {"default parameters", notOverriding, false, "TEMPLATE"},
        {"map parameters", std::make_shared<LoadingScreenUI::Parameters>("DEPOT", nullptr), true, "DEPOT"},
    };
    for (const Row& row : rows) {
        LoadingScreenUI* screen = ui->ShowScreen<LoadingScreenUI>(row.parameters);
        ASSERT_NE(screen, nullptr) << row.name;
        EXPECT_EQ(screen->TitleBackground()->IsActive(), row.titleShown) << row.name;
        EXPECT_EQ(screen->TitleText()->Owner()->IsActive(), row.titleShown) << row.name;
        EXPECT_EQ(screen->TitleText()->GetText(), row.title) << row.name;
        // Checked before FinishAnimations, while the show is still running.
        EXPECT_TRUE(screen->IsInputEnabled()) << row.name << ": blocks touches while it appears";
        ui->HideScreen<LoadingScreenUI>();
        FinishAnimations();
    }
}

TEST_F(SceneFlowTest, AScreenShownWhileTheLoadingScreenIsUpIsMovedBehindIt) {
    ui->ShowScreen<LoadingScreenUI>();
    ui->ShowScreen<MainMenuScreenUI>(std::make_shared<MainMenuScreenUI::Parameters>(false));
    // The order runs from back to front: the menu was shown later, yet comes first.
    EXPECT_EQ(ScreenOrder(), (std::vector<std::string>{"MainMenuScreenUI", "LoadingScreenUI"}));
}

// The main menu on its authored template: the rank gates of the talents and weapons buttons, the buttons
// that open the ranking and the settings, and the background character chosen on every show.

#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"

#include <gtest/gtest.h>

#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/UI/Screens/RankingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"
#include "engine/log/Log.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::UI::Screens::MainMenuScreenUI;

TEST_F(MenuTest, TheTalentsButtonOpensFromRankTwoAndTheWeaponsButtonFromRankThree) {
    struct Row {
        int points;
        bool talents, weapons;
    } rows[] = {
        {0, false, false}, {149, false, false}, {150, true, false}, {399, true, false}, {400, true, true}};
    for (const Row& row : rows) {
        SetStanding(0, row.points);
        MainMenuScreenUI* menu = ShowMenu(false);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->TalentsButton()->Interactable(), row.talents) << row.points;
        EXPECT_EQ(menu->WeaponsButton()->Interactable(), row.weapons) << row.points;
        EXPECT_TRUE(menu->CardsButton()->Interactable()) << row.points;
        EXPECT_TRUE(menu->StartButton()->Interactable()) << row.points;
        ui->HideScreen<MainMenuScreenUI>();
        FinishAnimations();
    }
}

TEST_F(MenuTest, TheRankingAndSettingsButtonsOpenTheirScreensAndTheUnbuiltOnesOnlyLog) {
    MainMenuScreenUI* menu = ShowMenu(false);
    FinishAnimations();
    FindButton(menu, "RankingButton")->Clicked.Invoke();
    EXPECT_NE(ui->GetScreen<Morvent::UI::Screens::RankingScreenUI>(), nullptr);
    FindButton(menu, "SettingsButton")->Clicked.Invoke();
    EXPECT_NE(ui->GetScreen<Morvent::UI::Screens::SettingsPopupUI>(), nullptr);
    menu->CardsButton()->Clicked.Invoke();
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(MenuTest, BeforeTheFirstMatchTheTemplatesCharacterStaysAndAfterItNoCharacterIsPickedTwiceInARow) {
    MainMenuScreenUI* menu = ShowMenu(false);
    ASSERT_GE(menu->backgroundCharacters.size(), 2u);
    for (std::size_t i = 0; i < menu->backgroundCharacters.size(); ++i) {
        EXPECT_EQ(menu->backgroundCharacters[i]->IsActive(), i == 0) << "as authored";
    }
    EXPECT_EQ(MainMenuScreenUI::LastCharacterBackground(), 0);
    ui->HideScreen<MainMenuScreenUI>();
    FinishAnimations();

    Morvent::Saves::SavesManager::Instance().AddPlays();
    int previous = 0;
    for (int show = 0; show < 12; ++show) {
        menu = ShowMenu(false);
        int active = -1;
        int activeCount = 0;
        for (std::size_t i = 0; i < menu->backgroundCharacters.size(); ++i) {
            if (menu->backgroundCharacters[i]->IsActive()) {
                active = static_cast<int>(i);
                ++activeCount;
            }
        }
        EXPECT_EQ(activeCount, 1) << show;
        EXPECT_NE(active, previous) << show;
        EXPECT_EQ(MainMenuScreenUI::LastCharacterBackground(), active);
        previous = active;
        ui->HideScreen<MainMenuScreenUI>();
        FinishAnimations();
    }
}

// The main menu on its authored template: the rank gates of the talents and weapons buttons, the buttons
// that open the card collection, the talent tree, the ranking and the settings, the Hard balance and the
// alert marks of the cards, weapons and talents buttons, and the background character chosen on every
// show.

#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"

#include <gtest/gtest.h>

#include <functional>

#include "GameAssets/Scripts/Cards/CardAlertIndicator.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Talents/TalentsAlertIndicator.h"
#include "GameAssets/Scripts/UI/CurrencyIndicator.h"
#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RankingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"
#include "GameAssets/Scripts/Weapons/WeaponsAlertIndicator.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::UI::Screens::MainMenuScreenUI;

// Works the main menu through the fixture's standing and balance helpers, which are set before the
// menu is shown or changed while it is up. Buttons are tapped and screens looked up through the
// ui, and FinishAnimations follows each hide so that the next show starts clean. The last test
// also relies on a static index that outlives the menu and remembers the last background
// character.
TEST_F(MenuTest, TheTalentsButtonOpensFromRankTwoAndTheWeaponsButtonFromRankThree) {
    // The points sit on both sides of each gate: 149 and 150 for talents, 399 and 400 for weapons.
    struct Row {
        int points;
        bool talents, weapons;
    } rows[] = {
        {0, false, false}, {149, false, false}, {150, true, false}, {399, true, false}, {400, true, true}};
    for (const Row& row : rows) {
        // The standing is set before the menu opens, and the menu is hidden after each row, so the
        // gates are worked out anew on every show.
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

TEST_F(MenuTest, TheCardsTalentsRankingAndSettingsButtonsOpenTheirScreensWhenTapped) {
    SetStanding(0, 200);  // rank 2: the talents button takes taps
    MainMenuScreenUI* menu = ShowMenu(false);
    FinishAnimations();
    // Each row pairs a button's name with a check that its screen is open and a way to close it,
    // because the screen types differ and can't be stored in the table themselves.
    struct Row {
        const char* button;
        std::function<bool()> opened;
        std::function<void()> close;
    } rows[] = {
        {"CardsButton", [&] { return ui->GetScreen<Morvent::UI::Screens::CardsScreenUI>() != nullptr; },
         [&] { ui->HideScreen<Morvent::UI::Screens::CardsScreenUI>(); }},
        {"TalentsButton", [&] { return ui->GetScreen<Morvent::UI::Screens::TalentsScreenUI>() != nullptr; },
         [&] { ui->HideScreen<Morvent::UI::Screens::TalentsScreenUI>(); }},
        {"RankingButton", [&] { return ui->GetScreen<Morvent::UI::Screens::RankingScreenUI>() != nullptr; },
         [&] { ui->HideScreen<Morvent::UI::Screens::RankingScreenUI>(); }},
        {"SettingsButton", [&] { return ui->GetScreen<Morvent::UI::Screens::SettingsPopupUI>() != nullptr; },
         [&] { ui->HideScreen<Morvent::UI::Screens::SettingsPopupUI>(); }},
    };
    for (const Row& row : rows) {
        Tap(FindButton(menu, row.button));
        EXPECT_TRUE(row.opened()) << row.button;
        // Closing and finishing the animation uncovers the menu again, so the next row's tap can
        // reach its button.
        row.close();
        FinishAnimations();
        EXPECT_FALSE(row.opened()) << row.button;
    }
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(MenuTest, TheTopBarShowsTheHardBalanceAndCountsToEveryChange) {
    SetBalance(1234);
    MainMenuScreenUI* menu = ShowMenu(false);
    Morvent::UI::CurrencyIndicator* money =
        menu->Owner()->GetComponentInChildren<Morvent::UI::CurrencyIndicator>(false);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Currency(), Morvent::Economy::ECurrencyType::Hard);
    // The balance counts up to its value, so the text is final only once the animations have
    // finished.
    FinishAnimations();
    EXPECT_EQ(money->currencyText->GetText(), Morvent::IntegerFormatter::FormatToShort(1234));
    // A lower balance while the menu stays open shows that the indicator follows changes, and does
    // so downwards too.
    SetBalance(1100);
    FinishAnimations();
    EXPECT_EQ(money->currencyText->GetText(), Morvent::IntegerFormatter::FormatToShort(1100));
}

TEST_F(MenuTest, EachAlertMarkShowsWhileItsButtonHasSomethingToBuyAndFollowsTheBalance) {
    SetStanding(0, 420);  // rank 3: talents and weapons open
    MainMenuScreenUI* menu = ShowMenu(false);
    FinishAnimations();
    auto* cards =
        menu->CardsButton()->Owner()->GetComponentInChildren<Morvent::Cards::CardAlertIndicator>(false);
    auto* weapons =
        menu->WeaponsButton()->Owner()->GetComponentInChildren<Morvent::Weapons::WeaponsAlertIndicator>(
            false);
    auto* talents =
        menu->TalentsButton()->Owner()->GetComponentInChildren<Morvent::DailyQuests::TalentsAlertIndicator>(
            false);
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(talents, nullptr);
    // Prices on the authored content: the first card 100, the first talent 150, the first weapon 400.
    struct Row {
        int balance;
        bool card, talent, weapon;
    } rows[] = {{0, false, false, false},
                {100, true, false, false},
                {150, true, true, false},
                {400, true, true, true}};
    // Each balance lands exactly on a price, so a mark must show when the money is just enough:
    // 150 lights the card and talent marks but not the weapon's. No frame passes between the
    // change and the checks.
    for (const Row& row : rows) {
        SetBalance(row.balance);
        EXPECT_EQ(cards->IsVisible(), row.card) << row.balance;
        EXPECT_EQ(talents->IsVisible(), row.talent) << row.balance;
        EXPECT_EQ(weapons->IsVisible(), row.weapon) << row.balance;
    }
    // A mark draws over its button but takes no touches: a finger on it presses the button.
    for (const Engine::Component* mark :
         {static_cast<Engine::Component*>(cards), static_cast<Engine::Component*>(weapons),
          static_cast<Engine::Component*>(talents)}) {
        // Casts at the centre of the mark itself. The hit must belong to its parent, the button,
        // which shows that the mark lets the touch through.
        const Engine::Graphic* hit = Engine::UiSystem::Get().Raycast(CentreOf(mark));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Owner(), mark->Owner()->Parent());
    }
}

TEST_F(MenuTest, BeforeTheFirstMatchTheTemplatesCharacterStaysAndAfterItNoCharacterIsPickedTwiceInARow) {
    MainMenuScreenUI* menu = ShowMenu(false);
    // With fewer than two characters, a pick that differs from the last one would be impossible.
    ASSERT_GE(menu->backgroundCharacters.size(), 2u);
    for (std::size_t i = 0; i < menu->backgroundCharacters.size(); ++i) {
        EXPECT_EQ(menu->backgroundCharacters[i]->IsActive(), i == 0) << "as authored";
    }
    EXPECT_EQ(MainMenuScreenUI::LastCharacterBackground(), 0);
    ui->HideScreen<MainMenuScreenUI>();
    FinishAnimations();

    // One recorded play ends the first-match case, so from here each show picks a character.
    Morvent::Saves::SavesManager::Instance().AddPlays();
    // Starts at 0 because the template's character, index 0, was the last one shown; the very
    // first pick must already differ from it.
    int previous = 0;
    // The pick may vary from run to run, so twelve shows in a row make a repeat likely to surface.
    for (int show = 0; show < 12; ++show) {
        menu = ShowMenu(false);
        // Stays -1 when no character is active, and the count catches both none and several at
        // once.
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

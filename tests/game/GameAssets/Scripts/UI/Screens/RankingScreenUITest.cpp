// The ranking on its authored template: the player's place, avatar, name and points of the current total.

#include "GameAssets/Scripts/UI/Screens/RankingScreenUI.h"

#include <gtest/gtest.h>

#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::UI::Screens::RankingScreenUI;

// Records two different rank values, opens the screen and compares each widget with the rank
// service's answer, then leaves through the back button.
TEST_F(MenuTest, TheRankingShowsThePlayersPlaceAndPointsOfTheCurrentTotalAndTheNameLiterally) {
    SetStanding(300, 1234);
    Ranks().SetPlayerName("<i>Ann</i>");
    Ranks().SetPlayerAvatar(5);
    RankingScreenUI* ranking = ui->ShowScreen<RankingScreenUI>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->playerPlaceText->GetText(), std::to_string(Ranks().GetPlayerPlace(1234)));
    // Guards the check above: 300 and 1234 must rank differently, or a screen using the wrong
    // value would pass unnoticed.
    EXPECT_NE(ranking->playerPlaceText->GetText(), std::to_string(Ranks().GetPlayerPlace(300)));
    EXPECT_EQ(ranking->playerPointsText->GetText(), "1234") << "plain decimal, not the short form";
    EXPECT_EQ(ranking->playerNameText->VisibleText(), "<i>Ann</i>");
    EXPECT_EQ(ranking->playerAvatar->GetSprite(), Ranks().GetAvatarSprite(5));
    FinishAnimations();
    ranking->backButton->Clicked.Invoke();
    // The screen is gone only once its hide animation has run.
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<RankingScreenUI>(), nullptr);
}

// The main menu's player panel on the authored template: the standing it shows, and the count after a
// finished match within a rank and across rank bounds (promotion, new-rank screen, reward, menu input).

#include "GameAssets/Scripts/Ranks/PlayerInfoPanelUI.h"

#include <gtest/gtest.h>

#include <string>

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "GameAssets/Scripts/UI/Screens/NewRankScreenUI.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Ranks::PlayerInfoPanelUI;
using Morvent::Ranks::RankConfig;
using Morvent::UI::Screens::MainMenuScreenUI;
using Morvent::UI::Screens::NewRankScreenUI;

namespace {

// Compares the texts, progress and state objects of the panel with values worked out from the rank
// service for the same points. ExpectedFor fills this record and ExpectShows checks a panel
// against it, before, during and after the count. The menu tests first set a stored and a current
// number of points, then show the menu with or without the after-match flag and step frames to
// follow the count. Since the expectations come from the service itself, they show that the panel
// agrees with it, while a few literal strings pin the formatting.
struct Expected {
    std::string points, maxPoints, title, place;
    float progress;
    bool isMax;
};

// Needs a rank table with at least one rank, because the rank returned is used without a check.
// With 1500 points the short form is "1.5<size=85%>K</size>", markup included.
Expected ExpectedFor(int points) {
    Morvent::Ranks::RanksManager& ranks = Morvent::Ranks::RanksManager::Instance();
    int number = 0;
    bool isMax = false;
    const RankConfig* rank = ranks.GetRank(points, number, isMax);
    return {Morvent::IntegerFormatter::FormatToShort(points),
            Morvent::IntegerFormatter::FormatToShort(rank->MaxPoints()),
            "RANK " + std::to_string(number) + " \u00B7 " + rank->Title(),
            std::to_string(ranks.GetPlayerPlace(points)),
            ranks.GetRankProgress(static_cast<float>(points)),
            isMax};
}

// The normal and the max state are checked as opposites, so a panel showing both or neither fails.
// The text in `when` names the moment in the failure message.
void ExpectShows(const PlayerInfoPanelUI& panel, const Expected& e, const char* when) {
    for (const auto& label : panel.pointsTexts) EXPECT_EQ(label->GetText(), e.points) << when;
    EXPECT_EQ(panel.maxPointsText->GetText(), e.maxPoints) << when;
    EXPECT_EQ(panel.rankTitle->GetText(), e.title) << when;
    EXPECT_EQ(panel.placeText->GetText(), e.place) << when;
    EXPECT_FLOAT_EQ(panel.rankProgress->Value(), e.progress) << when;
    EXPECT_EQ(panel.pointsNormalState->IsActive(), !e.isMax) << when;
    EXPECT_EQ(panel.pointsMaxState->IsActive(), e.isMax) << when;
}

}  // namespace

TEST(PlayerInfoPanelTitle, TheRankTitleFormatPlacesNumberAndTitleWhereverTheyStand) {
    EXPECT_EQ(PlayerInfoPanelUI::FormatRankTitle("RANK {0} \u00B7 {1}", 3, "Corporal"),
              "RANK 3 \u00B7 Corporal");
    // The fields may stand in either order and be used more than once.
    EXPECT_EQ(PlayerInfoPanelUI::FormatRankTitle("{1} ({0}), {0}", 12, "Major"), "Major (12), 12");
    // A field number other than 0 and 1 stays in the text as it was written.
    EXPECT_EQ(PlayerInfoPanelUI::FormatRankTitle("no fields {2}", 1, "X"), "no fields {2}");
}

TEST_F(MenuTest, ThePanelShowsTheCurrentStandingAtOnceWhenTheMenuIsNotShownAfterAMatch) {
    struct Row {
        int points;
        const char* shortPoints;  // FormatToShort, written out
    } rows[] = {{0, "0"}, {420, "420"}, {1500, "1.5<size=85%>K</size>"}, {1000000, "1<size=85%>M</size>"}};
    for (const Row& row : rows) {
        // The stored points are 0 in every row, so from 420 on there is a gain that could be
        // counted; the panel stays still because of the flag passed to ShowMenu.
        SetStanding(0, row.points);
        MainMenuScreenUI* menu = ShowMenu(false);
        ASSERT_NE(menu, nullptr);
        PlayerInfoPanelUI& panel = *menu->PlayerInfoPanel();
        EXPECT_TRUE(panel.IsInitialized());
        EXPECT_FALSE(panel.IsAnimating()) << row.points;
        Expected e = ExpectedFor(row.points);
        EXPECT_EQ(e.points, row.shortPoints);
        ExpectShows(panel, e, "at once");
        EXPECT_TRUE(panel.pointsTexts[0]->RichText()) << "the short form's suffix is markup";
        EXPECT_EQ(panel.playerName->GetText(), Ranks().PlayerName());
        EXPECT_EQ(panel.playerAvatar->GetSprite(), Ranks().GetAvatarSprite(0));
        // After the first row the stored and current points differ, so a second call that took
        // effect would have something to animate.
        panel.Initialize(true);
        EXPECT_FALSE(panel.IsAnimating()) << "a second Initialize does nothing";
        // A panel takes its standing once, so the menu has to be hidden completely before the next
        // row shows it with other points.
        ui->HideScreen<MainMenuScreenUI>();
        FinishAnimations();
    }
    EXPECT_TRUE(ExpectedFor(1000000).isMax) << "a million points lies in the last rank";
}

TEST_F(MenuTest, AfterAMatchWithinTheRankThePanelCountsUpWithoutNewRankScreenOrReward) {
    SetStanding(200, 300);
    const int hardBefore = CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
    MainMenuScreenUI* menu = ShowMenu(true);
    PlayerInfoPanelUI& panel = *menu->PlayerInfoPanel();
    ExpectShows(panel, ExpectedFor(200), "before the count");
    EXPECT_TRUE(panel.IsAnimating());
    // A frame lasts 0.125 s here, so four of them end before the count begins.
    Frames(4);  // 0.5 s: still inside the 0.6 s pause
    EXPECT_EQ(panel.pointsTexts[0]->GetText(), "200");
    EXPECT_TRUE(menu->IsInputEnabled()) << "the menu stays usable while the panel counts";
    // At 1.125 s the count is 0.525 s into its 0.75 s, about 70 percent. The checks ask only for a
    // value strictly between the ends, so they do not depend on the easing.
    Frames(5);  // 1.125 s: in the middle of the 0.75 s count
    // Reading the label as a number works because amounts this small are shown as plain digits;
    // the short form of 1500 would be read as 1.
    const int midway = std::stoi(panel.pointsTexts[0]->GetText());
    EXPECT_GT(midway, 200);
    EXPECT_LT(midway, 300);
    ASSERT_TRUE(RunUntil([&] { return !panel.IsAnimating(); }));
    ExpectShows(panel, ExpectedFor(300), "after the count");
    EXPECT_EQ(ui->GetScreen<NewRankScreenUI>(), nullptr);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), hardBefore);
    EXPECT_TRUE(menu->IsInputEnabled());
}

TEST_F(MenuTest, AfterAMatchAcrossRankBoundsThePanelPromotesOpensTheNewRankScreenAndPaysTheReachedRankOnce) {
    // 100 lies in rank 1; 420 in rank 3, over rank 2 (whose reward is not paid).
    SetStanding(100, 420);
    int number = 0;
    bool isMax = false;
    const RankConfig* reached = Ranks().GetRank(420, number, isMax);
    // Ties the test to the authored table: if its bounds move and 420 leaves rank 3, the test
    // stops here and not at a puzzling later check.
    ASSERT_EQ(number, 3);
    const int hardBefore = CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
    MainMenuScreenUI* menu = ShowMenu(true);
    PlayerInfoPanelUI& panel = *menu->PlayerInfoPanel();
    EXPECT_FALSE(menu->IsInputEnabled());
    FinishAnimations();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->IsInputEnabled()) << "the end of the show does not give input back";
    // Six frames are 0.75 s; the rest of the second went by in FinishAnimations.
    Frames(6);  // 1 s: counting towards the old rank's bound
    EXPECT_EQ(panel.rankTitle->GetText(), ExpectedFor(100).title) << "the old rank until the promotion";
    EXPECT_LE(std::stoi(panel.pointsTexts[0]->GetText()), 150) << "the count stops at the old rank's bound";

    ASSERT_TRUE(RunUntil([&] { return ui->GetScreen<NewRankScreenUI>() != nullptr; }));
    ExpectShows(panel, ExpectedFor(420), "when the new-rank screen opens");
    NewRankScreenUI* newRank = ui->GetScreen<NewRankScreenUI>();
    EXPECT_EQ(newRank->rankLevelText->GetText(), "3");
    EXPECT_EQ(newRank->rewardValueText->GetText(),
              Morvent::IntegerFormatter::FormatToShort(reached->Reward()));
    // The reward is already paid when the screen opens. The same sum is checked again after the
    // screen has closed, so closing it must not pay a second time.
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), hardBefore + reached->Reward());
    FinishAnimations();
    EXPECT_FALSE(menu->IsInputEnabled()) << "no input until the new-rank screen has hidden";

    newRank->backButton->Clicked.Invoke();
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<NewRankScreenUI>(), nullptr);
    EXPECT_TRUE(menu->IsInputEnabled());
    EXPECT_FALSE(panel.IsAnimating());
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), hardBefore + reached->Reward());
}

TEST_F(MenuTest, ShowingTheNewRankScreenTwicePaysTwice) {
    SetStanding(0, 420);
    int number = 0;
    bool isMax = false;
    const int reward = Ranks().GetRank(420, number, isMax)->Reward();
    // With a reward of zero the last check would hold even if nothing had been paid.
    ASSERT_GT(reward, 0);
    const int hardBefore = CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
    for (int i = 0; i < 2; ++i) {
        // The payment belongs to showing the screen and not to reaching the rank, so whoever shows
        // it must do so once per promotion. Hiding it right away shows that the payment does not
        // wait for the show animation.
        ui->ShowScreen<NewRankScreenUI>();
        ui->HideScreen<NewRankScreenUI>();
        FinishAnimations();
    }
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), hardBefore + 2 * reward);
}

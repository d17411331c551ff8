// The screens around a match, on their authored templates: the prepare screen's reveal and match start,
// the round result's look within the round controller's show-wait-hide sequence, the results screen's
// rows, winner and continue button, and the pause screen's deferred callbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PointerEvents.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

using Morvent::EventBus;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Matchmaking::Matchmaker;
using Morvent::UI::ButtonUI;
using Morvent::UI::Screens::MainMenuScreenUI;
using Morvent::UI::Screens::MatchPrepareScreenUI;
using Morvent::UI::Screens::MatchResultsScreenUI;
using Morvent::UI::Screens::PauseScreenUI;
using Morvent::UI::Screens::RoundResultScreenUI;

namespace {

// Calls the button's handlers directly in press, release, click order, so no screen position or
// hit test is involved. The button must not be null.
void Tap(ButtonUI* button) {
    const Engine::PointerEventData data;
    button->OnPointerDown(data);
    button->OnPointerUp(data);
    button->OnPointerClick(data);
}

}  // namespace

// Unlike a fixture with a match already made, this one stops at the game controller, so each test
// decides when the match is created and whether the prepare screen stays open.
class MatchScreensTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Cards::CardsManager::Instance().Initialize();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::Instance().Initialize();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::Instance().Initialize();
        PutTemplate("Tests/GameController",
                    R"({"name": "GameController", "components": [{"type": "GameController",
                        "mainScene": "Tests/Scenes/Menu"}]})");
        controller = Engine::Instantiate<Morvent::GameController>(
            Engine::Resources::Load<Engine::ObjectTemplate>("Tests/GameController").get());
        ASSERT_NE(controller, nullptr);
        // Counts starts instead of setting a flag, so that a second start of the same match would
        // show.
        started = EventBus::MatchStarted.AddListener([this] { ++matchStarts; });
    }
    void TearDown() override {
        // The listener captures this fixture and must leave the bus before the fixture is
        // destroyed.
        EventBus::MatchStarted.RemoveListener(started);
        Engine::Random::ClearScript();
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        SceneFlowTest::TearDown();
    }

    // A roster without the prepare screen's reveal running.
    void CreateRoster() {
        // With the prepare screen gone, its reveal cannot raise MatchStarted later in the test.
        // The closing assertion leaves only this helper, not the test that called it.
        Matchmaker::CreateMatch();
        ui->HideScreen<MatchPrepareScreenUI>();
        FinishAnimations();
        ASSERT_EQ(ui->GetScreen<MatchPrepareScreenUI>(), nullptr);
    }

    Morvent::GameController* controller = nullptr;
    int matchStarts = 0;
    Engine::Event<>::Token started = 0;
};

TEST_F(MatchScreensTest, ThePrepareScreenRevealsTheSidesAlternatelyThenStartsTheMatch) {
    // Seeded before the match is made, so that random draws in the roster and the reveal gaps
    // repeat from run to run.
    Engine::Random::Seed(5);
    Matchmaker::CreateMatch();
    auto* screen = ui->GetScreen<MatchPrepareScreenUI>();
    ASSERT_NE(screen, nullptr) << "creating a match opens the prepare screen";
    const auto& slots = screen->MemberContents();
    ASSERT_EQ(slots.size(), 10u);
    const auto& roster = Matchmaker::GetMatchMembers();

    // A slot counts as revealed once the object holding its name is active; the avatar and the
    // loading state are checked against that.
    auto revealed = [&](std::size_t k) { return slots[k]->NameText()->Owner()->IsActive(); };
    EXPECT_TRUE(revealed(0)) << "the player is shown at once";
    EXPECT_EQ(slots[0]->NameText()->GetText(), roster[0]->Name);
    for (std::size_t k = 1; k < 10; ++k) {
        EXPECT_FALSE(revealed(k)) << k;
        EXPECT_FALSE(slots[k]->Avatar()->Owner()->IsActive()) << k;
        EXPECT_TRUE(slots[k]->LoadingStateObjects()[0]->IsActive()) << k;
    }

    // Frames of 0.125 s; gaps of 0.3 to 1.0 s: one reveal at most per frame.
    std::vector<std::size_t> order = {0};
    float lastRevealAt = 0.0f;
    float startedAt = -1.0f;
    float t = 0.0f;
    // Stops at the first match start, or after 25 s. The slowest reveal allowed below plus the
    // pause before the start takes about 11.6 s, so the limit is reached only when no match
    // starts.
    for (int frame = 0; frame < 200 && matchStarts == 0; ++frame) {
        Frames(1);
        t += 0.125f;
        for (std::size_t k = 0; k < 10; ++k) {
            // Records a slot only the first time it is seen revealed. The scan runs by index, so
            // two reveals in one frame would be listed by slot and not by time; the minimum gap
            // being longer than a frame rules that out.
            if (revealed(k) && std::find(order.begin(), order.end(), k) == order.end()) {
                order.push_back(k);
                lastRevealAt = t;
                EXPECT_EQ(slots[k]->NameText()->GetText(), roster[k]->Name) << k;
                EXPECT_TRUE(slots[k]->Avatar()->Owner()->IsActive()) << k;
                EXPECT_FALSE(slots[k]->LoadingStateObjects()[0]->IsActive()) << k;
            }
        }
        // Runs after the scan, so the title is already checked in the very frame that reveals the
        // tenth slot.
        if (order.size() == 10 && screen->TitleText()) {
            EXPECT_FALSE(screen->TitleText()->IsActive()) << "the title goes with the last reveal";
        }
        if (matchStarts > 0) startedAt = t;
    }
    // Slots 0 to 4 and 5 to 9 take turns, beginning with the player in slot 0.
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 5, 1, 6, 2, 7, 3, 8, 4, 9}));
    // Nine gaps follow the player's own reveal, so the last one comes no earlier than 9 x 0.3 =
    // 2.7 s. The upper bound is 9 x 1.0 s plus up to one frame of lateness per gap, 10.125 s in
    // all.
    EXPECT_GE(lastRevealAt, 9 * 0.3f);
    EXPECT_LE(lastRevealAt, 9 * 1.0f + 9 * 0.125f);
    ASSERT_EQ(matchStarts, 1) << "the match starts once";
    // The start follows the last reveal by 1.5 s. Both times are read at frame ends, so the
    // tolerance is just over one frame of 0.125 s.
    EXPECT_NEAR(startedAt - lastRevealAt, 1.5f, 0.13f);
    EXPECT_TRUE(screen->IsHiding()) << "the map launch hides the prepare screen";
}

TEST_F(MatchScreensTest, APrepareScreenRemovedBeforeItsRevealEndsStartsNoMatch) {
    Matchmaker::CreateMatch();
    ASSERT_NE(ui->GetScreen<MatchPrepareScreenUI>(), nullptr);
    // 1.25 s in, at least one member has been revealed but at most four gaps of 0.3 s have passed,
    // so the screen is removed in the middle of its reveal.
    Frames(10);
    ui->HideScreen<MatchPrepareScreenUI>();
    // 15 s is longer than the slowest full reveal and the wait after it, so a start that survived
    // the removal would have been counted by now.
    Frames(120);
    EXPECT_EQ(ui->GetScreen<MatchPrepareScreenUI>(), nullptr);
    EXPECT_EQ(matchStarts, 0);
}

TEST_F(MatchScreensTest, TheRoundResultAppearsRaisesRoundEndedAndClearsTheRoundThreeSecondsAfterTheRequest) {
    // Each pass has its own trace and its own listeners, so the lost round cannot inherit events
    // from the won one.
    for (const bool success : {true, false}) {
        std::vector<std::string> events;
        auto ended = EventBus::RoundEnded.AddListener(
            [&](bool won) { events.push_back(std::string("RoundEnded ") + (won ? "won" : "lost")); });
        auto cleared = EventBus::RoundCleared.AddListener([&] { events.push_back("RoundCleared"); });

        // The round controller's sequence: show, RoundEnded once shown, hide 3 s after the request,
        // RoundCleared once hidden.
        auto* screen =
            ui->ShowScreen<RoundResultScreenUI>(std::make_shared<RoundResultScreenUI::Parameters>(success),
                                                [success] { EventBus::RoundEnded.Invoke(success); });
        ASSERT_NE(screen, nullptr);
        // The delay runs from the request and not from the end of the show animation. With 0.5 s
        // spent appearing, 2.5 s or 20 frames remain before the hide, which the 19 + 1 frames
        // below straddle.
        Morvent::RoutinesHolder::InvokeAfterDelay(
            3.0f, [this] { ui->HideScreen<RoundResultScreenUI>([] { EventBus::RoundCleared.Invoke(); }); });
        // The look is set as soon as the screen is shown, before a frame of the animation has run.
        EXPECT_EQ(screen->WinState()->IsActive(), success);
        EXPECT_EQ(screen->LoseState()->IsActive(), !success);
        EXPECT_TRUE(events.empty()) << "nothing before the screen has appeared";

        FinishAnimations();  // 0.5 s
        EXPECT_EQ(events, (std::vector<std::string>{success ? "RoundEnded won" : "RoundEnded lost"}));
        Frames(19);  // 2.875 s since the request
        // The screen is looked up again instead of using the kept pointer, so one that closed too
        // early appears as null.
        EXPECT_NE(ui->GetScreen<RoundResultScreenUI>(), nullptr);
        EXPECT_FALSE(ui->GetScreen<RoundResultScreenUI>()->IsHiding());
        Frames(1);  // 3.0 s: the hide starts
        ASSERT_NE(ui->GetScreen<RoundResultScreenUI>(), nullptr);
        EXPECT_TRUE(ui->GetScreen<RoundResultScreenUI>()->IsHiding());
        EXPECT_EQ(events.size(), 1u) << "RoundCleared waits for the hide animation";
        FinishAnimations();
        EXPECT_EQ(ui->GetScreen<RoundResultScreenUI>(), nullptr);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1], "RoundCleared");

        // The listeners refer to this pass's local trace, so they must be gone before it goes out
        // of scope.
        EventBus::RoundEnded.RemoveListener(ended);
        EventBus::RoundCleared.RemoveListener(cleared);
    }
}

TEST_F(MatchScreensTest,
       TheResultsListTheMembersByKillsWithTheWinnersDoubledMoneyAndContinueReturnsToTheMenu) {
    CreateRoster();
    const auto& roster = Matchmaker::GetMatchMembers();
    // Kills by slot: the player ties with slot 6 at the top; slot 1 ties with slot 5.
    const int kills[10] = {4, 2, 0, 0, 1, 2, 4, 0, 3, 0};
    // Deaths and experience differ in every slot, so a row filled from the wrong member fails.
    // Money is the same for all, which leaves the winners' doubling as the only source of a
    // different reward.
    for (std::size_t k = 0; k < 10; ++k) {
        roster[k]->Kill = kills[k];
        roster[k]->Death = static_cast<int>(k);
        roster[k]->Exp = 100 + static_cast<int>(k);
        roster[k]->Money = 1500;
    }
    // The second team wins, and the fail state expected below shows that the player is on the
    // first.
    Matchmaker::EndMatch(EMatchMemberTeam::Team2);

    auto* screen = ui->GetScreen<MatchResultsScreenUI>();
    ASSERT_NE(screen, nullptr) << "the end of the match shows the results";
    EXPECT_FALSE(screen->VictoryState()->IsActive());
    EXPECT_TRUE(screen->FailState()->IsActive());
    // Most kills first, with ties kept in roster order: slots 0 and 6 have 4, slot 8 has 3, slots
    // 1 and 5 have 2, slot 4 has 1, and slots 2, 3, 7 and 9 have none.
    const std::size_t expectedOrder[10] = {0, 6, 8, 1, 5, 4, 2, 3, 7, 9};
    ASSERT_EQ(screen->Members().size(), 10u);
    for (std::size_t row = 0; row < 10; ++row) {
        // Row numbers are places in the sorted table, so the member is found through the expected
        // order and not by the row itself.
        const auto& member = *roster[expectedOrder[row]];
        const auto* content = screen->Members()[row].Get();
        const bool team2 = member.Team == EMatchMemberTeam::Team2;
        EXPECT_EQ(content->PlayerNameText()->GetText(), member.Name) << row;
        EXPECT_EQ(content->KillText()->GetText(), std::to_string(member.Kill)) << row;
        EXPECT_EQ(content->DeathText()->GetText(), std::to_string(member.Death)) << row;
        EXPECT_EQ(content->XpText()->GetText(), std::to_string(member.Exp)) << row;
        // The expected text goes through the same formatter as the game's short amounts, so this
        // checks the amount, 3000 or 1500, and not the way it is written.
        EXPECT_EQ(content->RewardText()->GetText(),
                  Morvent::IntegerFormatter::FormatToShort(team2 ? 3000 : 1500))
            << row << ": the winners' money doubled";
        EXPECT_EQ(content->WinnerState()->IsActive(), team2) << row;
        EXPECT_EQ(content->BackgroundTeam1()->IsActive(), !team2) << row;
        EXPECT_EQ(content->BackgroundTeam2()->IsActive(), team2) << row;
        EXPECT_EQ(content->PlayerOutline()->IsActive(), member.IsPlayer) << row;
    }

    FinishAnimations();
    Tap(screen->ContinueButton());
    EXPECT_TRUE(screen->IsHiding());
    MainMenuScreenUI* menu = nullptr;
    // The return to the menu takes a number of frames, so the test polls for up to 5 s and stops
    // as soon as the menu screen exists.
    for (int frame = 0; frame < 40 && !menu; ++frame) {
        Frames(1);
        menu = ui->GetScreen<MainMenuScreenUI>();
    }
    ASSERT_NE(menu, nullptr) << "continue returns to the main menu";
    EXPECT_TRUE(menu->FromGame()) << "with its after-match look";
    // The scene loaded last must be the one SetUp named as the controller's main scene, recognised
    // by its root object.
    EXPECT_EQ(SceneRoot(world->SceneCount() - 1), "MenuBackdrop");
    EXPECT_EQ(ui->GetScreen<MatchResultsScreenUI>(), nullptr);
}

TEST_F(MatchScreensTest, APlayersNameShowsAsTypedOnThePrepareAndResultsScreens) {
    // If the tags were read as markup, the visible text would shrink to "Red" and be drawn in the
    // tag's colour.
    const std::string name = "<color=#FF0000>Red</color>";
    // The name is set before the match is created, because the prepare screen shows the members as
    // soon as it opens.
    Morvent::Ranks::RanksManager::Instance().SetPlayerName(name);
    Matchmaker::CreateMatch();
    auto* prepare = ui->GetScreen<MatchPrepareScreenUI>();
    ASSERT_NE(prepare, nullptr);
    const Engine::Text* slot = prepare->MemberContents()[0]->NameText();
    EXPECT_EQ(slot->VisibleText(), name);
    // A single run in the text's own colour means that the tags neither split the text nor styled
    // it.
    ASSERT_EQ(slot->Runs().size(), 1u);
    EXPECT_EQ(slot->Runs()[0].color, slot->GetColor()) << "no colour is taken from the name";
    // Closed first, so that the reveal does not carry on behind the results.
    ui->HideScreen<MatchPrepareScreenUI>();
    FinishAnimations();

    Matchmaker::EndMatch(EMatchMemberTeam::Team1);
    auto* results = ui->GetScreen<MatchResultsScreenUI>();
    ASSERT_NE(results, nullptr);
    bool found = false;
    for (const auto& row : results->Members()) {
        // The player's place in the table depends on the sorting, so the row is found by its
        // outline.
        if (!row->PlayerOutline()->IsActive()) continue;
        found = true;
        EXPECT_EQ(row->PlayerNameText()->VisibleText(), name);
        EXPECT_EQ(row->PlayerNameText()->Runs().size(), 1u);
    }
    // Without this check the loop would pass without testing anything if no row were outlined.
    EXPECT_TRUE(found) << "the player's row";
}

TEST_F(MatchScreensTest, TheResultsShowVictoryWhenTheFirstTeamWins) {
    CreateRoster();
    Matchmaker::EndMatch(EMatchMemberTeam::Team1);
    auto* screen = ui->GetScreen<MatchResultsScreenUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->VictoryState()->IsActive());
    EXPECT_FALSE(screen->FailState()->IsActive());
    for (std::size_t row = 0; row < 10; ++row) {
        const auto* content = screen->Members()[row].Get();
        // The winner mark must agree with the first team's background in each row, which checks
        // both teams without knowing the order of the rows.
        EXPECT_EQ(content->WinnerState()->IsActive(), content->BackgroundTeam1()->IsActive()) << row;
    }
}

TEST_F(MatchScreensTest, ThePauseButtonsRunTheirCallbackOnlyAfterTheHideAndAReplacedPauseRunsNone) {
    struct Row {
        const char* name;
        bool quit;  // else resume
    };
    // Both counters start at zero in each pass, and the pause screen has closed before they go out
    // of scope, since its callbacks refer to them.
    for (const Row row : {Row{"quit", true}, Row{"resume", false}}) {
        int resumes = 0;
        int quits = 0;
        auto* pause = ui->ShowScreen<PauseScreenUI>(
            std::make_shared<PauseScreenUI::Parameters>([&] { ++resumes; }, [&] { ++quits; }));
        ASSERT_NE(pause, nullptr);
        FinishAnimations();
        Tap(row.quit ? pause->QuitButton() : pause->ResumeButton());
        EXPECT_TRUE(pause->IsHiding()) << row.name;
        // The sum is zero only if neither callback has run, so a wrong callback is caught here as
        // well as an early one.
        EXPECT_EQ(resumes + quits, 0) << row.name << ": nothing before the hide animation has ended";
        FinishAnimations();
        EXPECT_EQ(ui->GetScreen<PauseScreenUI>(), nullptr) << row.name;
        // After the hide, the tapped button's callback has run exactly once and the other not at
        // all.
        EXPECT_EQ(quits, row.quit ? 1 : 0) << row.name;
        EXPECT_EQ(resumes, row.quit ? 0 : 1) << row.name;
    }

    // The second half closes the pause screen without a tap. It needs a roster because the match
    // is really ended.
    CreateRoster();
    // Both callbacks share one counter, as neither may run when the screen is closed by something
    // other than its buttons.
    int callbacks = 0;
    ui->ShowScreen<PauseScreenUI>(
        std::make_shared<PauseScreenUI::Parameters>([&] { ++callbacks; }, [&] { ++callbacks; }));
    FinishAnimations();
    Matchmaker::EndMatch(EMatchMemberTeam::Team1);
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<PauseScreenUI>(), nullptr) << "the results close the pause screen";
    EXPECT_EQ(callbacks, 0);
}

// Needs only the plain world, since the templates are instantiated directly and not shown through
// the UI controller.
class MatchScreenTemplates : public WorldTest {};

TEST_F(MatchScreenTemplates, EachMatchScreenTemplateResolvesEveryReferenceOfItsScreen) {
    // Created before the first load, so that errors logged while loading or instantiating are
    // counted at the end.
    Engine::LogCapture log;
    // gtest's fatal assertions need a function that returns void, so this lambda only records the
    // failure and each caller asserts on the returned pointer before using it.
    auto load = [](const std::string& type) {
        auto made = Engine::Resources::Load<Engine::ObjectTemplate>("Screens/" + type);
        EXPECT_NE(made, nullptr) << type;
        return made;
    };
    {
        auto t = load("MatchPrepareScreenUI");
        ASSERT_TRUE(t);
        auto* s = Engine::Instantiate<MatchPrepareScreenUI>(t.get());
        ASSERT_NE(s, nullptr);
        // The count is asserted because the reveal test addresses the slots by index up to 9.
        ASSERT_EQ(s->MemberContents().size(), 10u);
        EXPECT_NE(s->TitleText(), nullptr);
        for (const auto& slot : s->MemberContents()) {
            ASSERT_TRUE(slot);
            EXPECT_NE(slot->Avatar(), nullptr);
            EXPECT_NE(slot->NameText(), nullptr);
            // The list must have an entry, since the reveal test reads its first element; the loop
            // then checks that every entry is bound.
            ASSERT_FALSE(slot->LoadingStateObjects().empty());
            for (const auto& o : slot->LoadingStateObjects()) EXPECT_TRUE(o);
        }
    }
    {
        auto t = load("RoundResultScreenUI");
        ASSERT_TRUE(t);
        auto* s = Engine::Instantiate<RoundResultScreenUI>(t.get());
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->WinState(), nullptr);
        EXPECT_NE(s->LoseState(), nullptr);
    }
    {
        auto t = load("MatchResultsScreenUI");
        ASSERT_TRUE(t);
        auto* s = Engine::Instantiate<MatchResultsScreenUI>(t.get());
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->VictoryState(), nullptr);
        EXPECT_NE(s->FailState(), nullptr);
        EXPECT_NE(s->ContinueButton(), nullptr);
        ASSERT_EQ(s->Members().size(), 10u);
        // Each row holds its own references, so one good row says nothing about the other nine.
        for (const auto& row : s->Members()) {
            ASSERT_TRUE(row);
            EXPECT_NE(row->BackgroundTeam1(), nullptr);
            EXPECT_NE(row->BackgroundTeam2(), nullptr);
            EXPECT_NE(row->PlayerOutline(), nullptr);
            EXPECT_NE(row->WinnerState(), nullptr);
            EXPECT_NE(row->PlayerNameText(), nullptr);
            EXPECT_NE(row->KillText(), nullptr);
            EXPECT_NE(row->DeathText(), nullptr);
            EXPECT_NE(row->XpText(), nullptr);
            EXPECT_NE(row->RewardText(), nullptr);
        }
    }
    {
        auto t = load("PauseScreenUI");
        ASSERT_TRUE(t);
        auto* s = Engine::Instantiate<PauseScreenUI>(t.get());
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->ResumeButton(), nullptr);
        EXPECT_NE(s->QuitButton(), nullptr);
        // The pause test taps only quit and resume, so the settings button is checked just here,
        // and only for being bound.
        EXPECT_NE(s->SettingsButton(), nullptr);
    }
    // Catches problems that are logged while the templates load but leave the checked references
    // set.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

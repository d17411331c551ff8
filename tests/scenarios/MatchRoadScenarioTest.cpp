// The game's main road on the real assets, headless, from a fresh record, with every button pressed by a
// finger on the laid-out screen: the main menu's PLAY, the match-prepare reveal, the map behind the
// loading screen with its title and picture, the card choice of each round, the rounds under the gameplay
// screen and the framework HUD, the round results, the match results with the winner, continue, and the
// main menu counting the rank progress up; the rewards paid and saved with the play count and the map
// index, and the analytics reports logged. Then the map rotation over the next matches, each left from
// the pause screen in its first round: back at the main menu with nothing of the match left and nothing
// paid. And matches left from the card choice's own pause button (the choice covers the gameplay
// screen's): during the first choice's countdown with fragments flying, and during a later choice's
// results with its cards flying and its close pending; the choice runs on beneath the pause screen and
// nothing of it is left running afterwards.
//
// The player's shots are dealt as its gun deals them (damage from the player's body, then the kill credit
// of its weapon), so a round takes seconds instead of a firefight; everything else is the shipped game.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/PlayerInfoPanelUI.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/window/DesktopControls.h"
#include "tests/game/GameAssets/Scripts/UI/FingerTaps.h"
#include "tests/scenarios/GameScenario.h"

namespace {

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Matchmaking::Matchmaker;
using Morvent::UI::UIController;
using namespace Morvent::UI::Screens;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::ActorManager;

constexpr float kFrame = 1.0f / 60.0f;

class MatchRoad : public Morvent::Tests::GameScenario {
protected:
    MatchRoad() : GameScenario(11) {}

    void SetUp() override {
        GameScenario::SetUp();
        world.SetFrameTime(kFrame);
    }
    void TearDown() override {
        Morvent::Startup::Shutdown(world);
        GameScenario::TearDown();
    }

    template <class T>
    static T* Shown() {
        UIController* ui = UIController::Instance();
        T* screen = ui != nullptr ? ui->GetScreen<T>() : nullptr;
        return screen != nullptr && screen->IsShown() ? screen : nullptr;
    }
    template <class T>
    static bool Present() {
        UIController* ui = UIController::Instance();
        return ui != nullptr && ui->GetScreen<T>() != nullptr;
    }
    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }
    // Boots to the main menu with its loading screen gone.
    void Boot() {
        std::string error;
        ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
        ASSERT_TRUE(RunUntil([] { return Shown<MainMenuScreenUI>() && !Present<LoadingScreenUI>(); }, 20))
            << "the main menu shows";
    }
    // PLAY on the main menu, then the match-prepare reveal and the map's loading screen, up to the first
    // card choice of the match.
    // `expectedMap` is the index of the map that must be launched, or -1 for any map but `notMap`.
    void Play(int expectedMap, int notMap = -1) {
        MainMenuScreenUI* menu = Shown<MainMenuScreenUI>();
        ASSERT_NE(menu, nullptr);
        FingerTaps::Tap(world, menu->StartButton()->Owner());
        ASSERT_TRUE(RunUntil([] { return Shown<MatchPrepareScreenUI>() != nullptr; }, 3))
            << "PLAY opens the match-prepare screen";
        EXPECT_EQ(Shown<MatchPrepareScreenUI>()->MemberContents().size(), 10u);

        ASSERT_TRUE(RunUntil([] { return Shown<LoadingScreenUI>() != nullptr; }, 20))
            << "the reveal ends in the map's loading screen";
        const int launched = Morvent::Global::SavesManager().LastMapIndex();
        if (expectedMap >= 0) {
            EXPECT_EQ(launched, expectedMap);
        } else {
            EXPECT_NE(launched, notMap);
        }
        const Morvent::Maps::MapConfig& map =
            Morvent::Global::MapsParameters()->Maps()[static_cast<std::size_t>(launched)];
        LoadingScreenUI* loading = Shown<LoadingScreenUI>();
        EXPECT_EQ(loading->TitleText()->GetText(), map.Title());
        ASSERT_NE(loading->Preview()->GetSprite(), nullptr);
        EXPECT_EQ(loading->Preview()->GetSprite(), map.Preview().Get()) << "the map's picture";

        ASSERT_TRUE(RunUntil([] { return Shown<ChooseCardsScreenUI>() && !Present<LoadingScreenUI>(); }, 30))
            << "the map loads and the first card choice opens";
        EXPECT_EQ(Morvent::Global::SavesManager().Plays(), plays + 1) << "the play is counted at the start";
        ++plays;
        EXPECT_NE(Shown<GameplayScreenUI>(), nullptr) << "the gameplay screen is under the card choice";
        EXPECT_EQ(world.FindAll<ActorManager>().size(), 10u);
    }
    // The card choice of a round runs out, by the player's tap on the first offered card or its countdown.
    void ChooseCards(bool tapACard) {
        ChooseCardsScreenUI* choice = Shown<ChooseCardsScreenUI>();
        ASSERT_NE(choice, nullptr);
        if (tapACard) {
            ASSERT_TRUE(RunUntil([&] { return !choice->Cards().empty(); }, 3)) << "cards are offered";
            world.RunFrames(30);
            const float before = Matchmaker::PlayerMember()->Fragments;
            FingerTaps::Tap(world, choice->Cards().front().first->Owner());
            EXPECT_LT(Matchmaker::PlayerMember()->Fragments, before) << "the tap put a fragment on the card";
        }
        int started = 0;
        auto token = EventBus::RoundStarted.AddListener([&] { ++started; });
        EXPECT_TRUE(RunUntil([&] { return started > 0; }, 40))
            << "the card choice closes and the round starts";
        EventBus::RoundStarted.RemoveListener(token);
        EXPECT_FALSE(Present<ChooseCardsScreenUI>());
    }
    static Actor* PlayerBody() {
        for (Actor* body : Morvent::Objects<Actor>::GetList())
            if (body->IsLocallyMine()) return body;
        return nullptr;
    }
    // The player's body brings every living opponent down, one each half second.
    void PlayerDowns(int opponents) {
        for (int k = 0; k < opponents; ++k) {
            Actor* player = PlayerBody();
            ASSERT_NE(player, nullptr);
            Actor* victim = nullptr;
            for (Actor* body : Morvent::Objects<Actor>::GetList())
                if (body->TeamID() == 1 && !body->IsDead()) victim = victim ? victim : body;
            ASSERT_NE(victim, nullptr) << "an opponent is standing";
            Quenra::Vexhold::IDamageable* health = victim->GetHealthSystem();
            health->Damage(health->MaxHealth() * 100.0f, player);
            ASSERT_TRUE(health->IsDead());
            if (!health->DeadConfirmed()) {
                health->SetDeadConfirmed(true);
                player->OnKill()(victim, nullptr);
            }
            world.RunFrames(30);
        }
    }
    // The pause button, then quit: the match is left and the main menu comes back.
    void LeaveFromThePauseScreen() {
        GameplayScreenUI* gameplay = Shown<GameplayScreenUI>();
        ASSERT_NE(gameplay, nullptr);
        FingerTaps::Tap(world, gameplay->PauseButton()->Owner());
        ASSERT_TRUE(RunUntil([] { return Shown<PauseScreenUI>() != nullptr; }, 3))
            << "the pause screen shows";
        FingerTaps::Tap(world, Shown<PauseScreenUI>()->QuitButton()->Owner());
        ASSERT_TRUE(RunUntil([] { return Shown<MainMenuScreenUI>() && !Present<LoadingScreenUI>(); }, 30))
            << "quit returns to the main menu";
    }
    // Nothing of a match is left: no body, slot or round controller, no match screen, one scene besides
    // the boot scene.
    void NoObjectOfTheMatchIsLeft() {
        EXPECT_EQ(world.SceneCount(), 2);
        EXPECT_TRUE(Morvent::Objects<Actor>::GetList().empty());
        EXPECT_TRUE(world.FindAll<ActorManager>().empty());
        EXPECT_EQ(Morvent::Global::LevelController(), nullptr);
        EXPECT_EQ(Quenra::Vexhold::UIManager::Instance(), nullptr) << "the framework HUD went with the map";
        EXPECT_FALSE(Present<GameplayScreenUI>());
        EXPECT_FALSE(Present<ChooseCardsScreenUI>());
        EXPECT_FALSE(Present<RoundResultScreenUI>());
        EXPECT_FALSE(Present<MatchResultsScreenUI>());
        EXPECT_FALSE(Present<PauseScreenUI>());
    }
    // ... and for ten seconds nothing of it happens (a routine left waiting would).
    void NothingOfTheMatchIsLeft() {
        NoObjectOfTheMatchIsLeft();
        std::vector<std::string> happened;
        auto t1 = EventBus::RoundStarted.AddListener([&] { happened.push_back("RoundStarted"); });
        auto t2 = EventBus::RoundEnded.AddListener([&](bool) { happened.push_back("RoundEnded"); });
        auto t3 = EventBus::RoundCleared.AddListener([&] { happened.push_back("RoundCleared"); });
        auto t4 = EventBus::MatchEnded.AddListener([&](bool) { happened.push_back("MatchEnded"); });
        auto t5 = EventBus::ScreenShow.AddListener(
            [&](Morvent::UI::ScreenUI* s) { happened.push_back("ScreenShow " + s->Owner()->Name()); });
        world.RunFrames(static_cast<int>(10.0f / kFrame));
        EventBus::RoundStarted.RemoveListener(t1);
        EventBus::RoundEnded.RemoveListener(t2);
        EventBus::RoundCleared.RemoveListener(t3);
        EventBus::MatchEnded.RemoveListener(t4);
        EventBus::ScreenShow.RemoveListener(t5);
        EXPECT_TRUE(happened.empty()) << happened.front();
        EXPECT_NE(Shown<MainMenuScreenUI>(), nullptr);
    }
    // Routines still waiting on the boot scene's routine host (delayed calls of screens and services).
    static int RoutinesOnTheHost() {
        const Morvent::RoutinesHolder* host = Morvent::RoutinesHolder::Instance();
        return host != nullptr ? host->RunningRoutineCount() : -1;
    }
    // The fragments of the player's side's bots.
    static float BotFragments() {
        float sum = 0.0f;
        for (const auto& member : Matchmaker::GetMatchMembers())
            if (member->Team == Morvent::Matchmaking::EMatchMemberTeam::Team1 && !member->IsPlayer)
                sum += member->Fragments;
        return sum;
    }
    // Fragments on their way from a member's row to a card of the choice.
    static int FlyingFragments(const ChooseCardsScreenUI* choice) {
        int flying = 0;
        for (const auto& [widget, stars] : choice->Cards()) {
            if (!widget.IsAlive()) continue;
            for (const Engine::Transform* t :
                 widget->Owner()->GetComponentsInChildren<Engine::Transform>(false))
                flying += t->Owner()->Name() == "Fragment" ? 1 : 0;
        }
        return flying;
    }
    // After a match left from a card choice: the main menu without the rank animation, nothing of the
    // match left or waiting, no card active, nothing paid, the play counted, the leave raised once.
    void CheckLeftWithoutRewards(int pointsBefore, int leaves) {
        EXPECT_FALSE(Shown<MainMenuScreenUI>()->FromGame()) << "no rank progress to count";
        EXPECT_EQ(leaves, 1) << "MatchLeaved once";
        EXPECT_TRUE(Morvent::Global::CardsManager().Team1Cards().empty()) << "the cards ended with the match";
        EXPECT_TRUE(Morvent::Global::CardsManager().Team2Cards().empty());
        world.RunFrames(2);
        EXPECT_EQ(RoutinesOnTheHost(), 0) << "the card choice's delayed close was stopped";
        NothingOfTheMatchIsLeft();
        NothingWasPaid(pointsBefore, plays);
    }
    // Read back from the saved record: no currency, points, win or MVP paid, and the plays counted.
    static void NothingWasPaid(int pointsBefore, int playsCounted) {
        Morvent::Saves::SavesManager::Unload();
        EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 0) << "nothing paid";
        EXPECT_EQ(Morvent::Global::SavesManager().RanksData().PlayerPoints(), pointsBefore);
        EXPECT_EQ(Morvent::Global::SavesManager().WinsAmount(), 0);
        EXPECT_EQ(Morvent::Global::SavesManager().MVPAmount(), 0);
        EXPECT_EQ(Morvent::Global::SavesManager().Plays(), playsCounted) << "the play stays counted";
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : log.Lines())
            if (line.text.find("[Analytics] >> ") != std::string::npos) lines.push_back(line.text);
        return lines;
    }
    static std::string Report(const std::string& key, const std::string& json) {
        return "<color=green>[Analytics] >> " + key + " : " + json + "</color>";
    }

    Engine::World world;
    int plays = 0;
};

TEST_F(MatchRoad, AWholeMatchFromAFreshRecordPaysItsRewardsAndTheMenuCountsTheRankUp) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    const int pointsBefore = Morvent::Global::SavesManager().RanksData().PlayerPoints();
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 0);
    ASSERT_NO_FATAL_FAILURE(Play(0));
    EXPECT_NE(Quenra::Vexhold::UIManager::Instance(), nullptr) << "the framework HUD is up";

    const int scoreToEnd = Morvent::Global::MatchmakingParameters()->ScoreToEndMatch();
    int roundsEnded = 0;
    int matchEnded = -1;
    auto t1 = EventBus::RoundEnded.AddListener([&](bool won) { roundsEnded += won ? 1 : 100; });
    int moneyAtTheEnd = -1;  // before the money rules
    auto t2 = EventBus::MatchEnded.AddListener([&](bool won) {
        matchEnded = won ? 1 : 0;
        moneyAtTheEnd = Matchmaker::PlayerMember()->Money;
    });
    for (int round = 1; round <= scoreToEnd; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(ChooseCards(round == 1));
        EXPECT_EQ(Morvent::Global::LevelController()->Round(), round);
        ASSERT_NO_FATAL_FAILURE(PlayerDowns(5));
        ASSERT_TRUE(RunUntil([] { return Shown<RoundResultScreenUI>() != nullptr; }, 3))
            << "the round result shows at the fifth death";
        EXPECT_TRUE(Shown<RoundResultScreenUI>()->WinState()->IsActive());
        GameplayScreenUI* gameplay = Shown<GameplayScreenUI>();
        ASSERT_NE(gameplay, nullptr);
        EXPECT_EQ(gameplay->PlayerTeamScoreText()->GetText(), std::to_string(round));
        if (round < scoreToEnd) {
            ASSERT_TRUE(RunUntil([] { return Shown<ChooseCardsScreenUI>() != nullptr; }, 10))
                << "the next round's card choice opens";
        }
    }
    ASSERT_TRUE(RunUntil([] { return Shown<MatchResultsScreenUI>() != nullptr; }, 10))
        << "the match results show";
    EventBus::RoundEnded.RemoveListener(t1);
    EventBus::MatchEnded.RemoveListener(t2);
    EXPECT_EQ(roundsEnded, scoreToEnd) << "every round won";
    EXPECT_EQ(matchEnded, 1);
    MatchResultsScreenUI* results = Shown<MatchResultsScreenUI>();
    EXPECT_TRUE(results->VictoryState()->IsActive());
    EXPECT_FALSE(Present<GameplayScreenUI>()) << "the gameplay screen hid at the end";

    // The rewards: the match money (at least the minimum) doubled for the win into the hard currency,
    // the match's rank points, a win and a best-player award; each saved, so a fresh read of the store
    // has them.
    const auto& player = *Matchmaker::PlayerMember();
    EXPECT_EQ(player.Kill, 5 * scoreToEnd);
    EXPECT_GE(moneyAtTheEnd, 5 * scoreToEnd * Morvent::Global::MatchmakingParameters()->MoneyRewardForKill());
    EXPECT_EQ(player.Money,
              2 * std::max(moneyAtTheEnd, Morvent::Global::MatchmakingParameters()->MinMoneyReward()));
    Morvent::Saves::SavesManager::Unload();
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), player.Money);
    EXPECT_EQ(Morvent::Global::SavesManager().RanksData().PlayerPoints(), pointsBefore + player.Exp);
    EXPECT_GT(player.Exp, 0);
    EXPECT_EQ(Morvent::Global::SavesManager().WinsAmount(), 1);
    EXPECT_EQ(Morvent::Global::SavesManager().MVPAmount(), 1);
    EXPECT_EQ(Morvent::Global::SavesManager().Plays(), 1);
    EXPECT_EQ(Morvent::Global::SavesManager().LastMapIndex(), 0);

    // Continue: the main menu after a match counts the rank progress from the old points to the new.
    FingerTaps::Tap(world, results->ContinueButton()->Owner());
    ASSERT_TRUE(RunUntil([] { return Shown<MainMenuScreenUI>() && !Present<LoadingScreenUI>(); }, 30))
        << "continue returns to the main menu";
    MainMenuScreenUI* menu = Shown<MainMenuScreenUI>();
    EXPECT_TRUE(menu->FromGame());
    Engine::Slider* progress = menu->PlayerInfoPanel()->Owner()->GetComponentInChildren<Engine::Slider>(true);
    ASSERT_NE(progress, nullptr);
    std::vector<float> seen{progress->Value()};
    for (int frame = 0; frame < static_cast<int>(6.0f / kFrame); ++frame) {
        world.RunFrames(1);
        if (progress->Value() != seen.back()) seen.push_back(progress->Value());
    }
    EXPECT_GE(seen.size(), 10u) << "the progress bar is counted up over many frames, not set at once";
    NoObjectOfTheMatchIsLeft();

    const int rounds = scoreToEnd;
    std::vector<std::string> expected = {Report("match_started", "{\"plays\":\"1\"}")};
    for (int r = 0; r < rounds; ++r)
        expected.push_back(Report("round_ended", "{\"result\":\"win\",\"kills\":\"5\"}"));
    expected.push_back(Report("match_ended", "{\"result\":\"win\",\"place\":\"1\",\"death\":\"0\"}"));
    EXPECT_EQ(Reports(), expected);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(MatchRoad, TheNextMatchesFollowTheMapOrderThenAnotherMapAndLeavingPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    const int maps = static_cast<int>(Morvent::Global::MapsParameters()->Maps().size());
    ASSERT_GE(maps, 2);
    const int pointsBefore = Morvent::Global::SavesManager().RanksData().PlayerPoints();

    // The first matches take the maps in their order; each is left in its first round, the first as soon
    // as the round starts, the others after the player's kill earned money.
    for (int match = 0; match < maps; ++match) {
        SCOPED_TRACE("match " + std::to_string(match + 1));
        ASSERT_NO_FATAL_FAILURE(Play(match));
        ASSERT_NO_FATAL_FAILURE(ChooseCards(false));
        if (match > 0) {
            ASSERT_NO_FATAL_FAILURE(PlayerDowns(1));
            EXPECT_GT(Matchmaker::PlayerMember()->Money, 0);
        }
        ASSERT_NO_FATAL_FAILURE(LeaveFromThePauseScreen());
        EXPECT_FALSE(Shown<MainMenuScreenUI>()->FromGame()) << "no rank progress to count";
        NothingOfTheMatchIsLeft();
        NothingWasPaid(pointsBefore, match + 1);
        EXPECT_EQ(Morvent::Global::SavesManager().LastMapIndex(), match);
    }
    // After the rotation a match is on a map other than the last one.
    ASSERT_NO_FATAL_FAILURE(Play(-1, maps - 1));
    EXPECT_NE(Morvent::Global::SavesManager().LastMapIndex(), maps - 1);
    ASSERT_NO_FATAL_FAILURE(ChooseCards(false));
    ASSERT_NO_FATAL_FAILURE(LeaveFromThePauseScreen());
    EXPECT_EQ(Morvent::Global::SavesManager().Plays(), maps + 1);
}

// The first card choice is left from its own pause button while the countdown runs and fragments fly; the
// choice goes on beneath the pause screen until quit.
TEST_F(MatchRoad, LeavingDuringTheFirstCardChoiceStopsItAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    const int pointsBefore = Morvent::Global::SavesManager().RanksData().PlayerPoints();
    int leaves = 0;
    auto left = EventBus::MatchLeaved.AddListener([&] { ++leaves; });
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ChooseCardsScreenUI* choice = Shown<ChooseCardsScreenUI>();
    ASSERT_TRUE(RunUntil([&] { return !choice->Cards().empty(); }, 3)) << "cards are offered";
    FingerTaps::Tap(world, choice->Cards().front().first->Owner());
    ASSERT_GT(FlyingFragments(choice), 0) << "the player's fragment flies to the card";

    // The choice covers the gameplay screen's pause button; its own, in the same corner, opens the pause
    // screen over it.
    ASSERT_NE(choice->PauseButton(), nullptr);
    FingerTaps::Tap(world, choice->PauseButton()->Owner());
    PauseScreenUI* pause = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pause = Shown<PauseScreenUI>()) != nullptr; }, 3))
        << "the card choice's pause button opens the pause screen";
    EXPECT_EQ(Shown<ChooseCardsScreenUI>(), choice) << "the choice stays open beneath";

    // Beneath the pause screen the countdown runs on and the bots place fragments; quit while one flies.
    const float bar = choice->Timer()->Value();
    const float bots = BotFragments();
    ASSERT_TRUE(RunUntil([&] { return BotFragments() < bots && FlyingFragments(choice) > 0; }, 8))
        << "a bot's fragment flies beneath the pause screen";
    EXPECT_LT(choice->Timer()->Value(), bar) << "the countdown runs on";
    FingerTaps::Tap(world, pause->QuitButton()->Owner());
    ASSERT_TRUE(RunUntil([] { return Shown<MainMenuScreenUI>() && !Present<LoadingScreenUI>(); }, 30))
        << "quit returns to the main menu";
    EventBus::MatchLeaved.RemoveListener(left);

    CheckLeftWithoutRewards(pointsBefore, leaves);
    EXPECT_EQ(Reports(), std::vector<std::string>{Report("match_started", "{\"plays\":\"1\"}")})
        << "no round or match end reported";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// A later card choice is left by Escape (the desktop's pause key, a tap on the pause button in front)
// once its results show: the bought cards flying to their places and the delayed close pending.
TEST_F(MatchRoad, LeavingDuringALaterCardChoiceByEscapeStopsItsCloseAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    const int pointsBefore = Morvent::Global::SavesManager().RanksData().PlayerPoints();
    ASSERT_NO_FATAL_FAILURE(Play(0));
    ASSERT_NO_FATAL_FAILURE(ChooseCards(false));
    ASSERT_NO_FATAL_FAILURE(PlayerDowns(5));
    EXPECT_GT(Matchmaker::PlayerMember()->Money, 0) << "the kills earned match money";
    ChooseCardsScreenUI* choice = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (choice = Shown<ChooseCardsScreenUI>()) != nullptr; }, 10))
        << "the second round's card choice opens";
    EXPECT_EQ(Morvent::Global::LevelController()->Round(), 2);
    int leaves = 0;
    auto left = EventBus::MatchLeaved.AddListener([&] { ++leaves; });
    ASSERT_TRUE(RunUntil([&] { return choice->ResultState()->IsActive(); }, 20)) << "the results show";
    EXPECT_GT(RoutinesOnTheHost(), 0) << "the close waits on the routine host";

    Engine::DesktopControls keys;
    ASSERT_TRUE(keys.TapPause(Engine::InputSystem::Get())) << "Escape finds the pause button in front";
    PauseScreenUI* pause = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pause = Shown<PauseScreenUI>()) != nullptr; }, 1))
        << "Escape opens the pause screen over the card choice";
    EXPECT_FALSE(keys.TapPause(Engine::InputSystem::Get())) << "the pause screen covers every pause button";
    FingerTaps::Tap(world, pause->QuitButton()->Owner());
    ASSERT_TRUE(RunUntil([] { return Shown<MainMenuScreenUI>() && !Present<LoadingScreenUI>(); }, 30))
        << "quit returns to the main menu";
    EventBus::MatchLeaved.RemoveListener(left);

    CheckLeftWithoutRewards(pointsBefore, leaves);
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{Report("match_started", "{\"plays\":\"1\"}"),
                                        Report("round_ended", "{\"result\":\"win\",\"kills\":\"5\"}")}))
        << "the round played is reported, no match end";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace

// A whole match on each real map from the main menu, headless, with the player's body left idle: the ten
// bodies spawn at their side's points, bots of both sides patrol, find and kill each other, every round ends
// at exactly the fifth death of one side with the score panel and the round experience, every slot
// respawns for the next round, and the match ends at the configured score with the rewards paid. Every
// round opens with the card choice, which closes by itself (the bot teammates pick, the player does not)
// and raises RoundStarted; until then the bots stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "_Project/Scripts/Actors/SpawnManager.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Levels::LevelController;
using Morvent::Matchmaking::Matchmaker;
using Morvent::UI::Screens::ChooseCardsScreenUI;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::ActorManager;

// Frames of 1/30 s keep the whole match within the suite's time limit; the game runs the same at any rate.
constexpr float kFrame = 1.0f / 30.0f;

class BattlefieldScenario : public Morvent::Tests::GameScenarioWithParam<int> {
protected:
    BattlefieldScenario() : GameScenarioWithParam(5 + static_cast<std::uint64_t>(GetParam())) {}

    // The side (0 or 1) whose point is nearest to `at`, and that distance, over the map's spawn points.
    static float DistanceToSide(const Engine::Vector3& at, int side) {
        float nearest = 1e9f;
        for (const auto& point :
             Quenra::Vexhold::SpawnManager::Instance()->Sides()[static_cast<std::size_t>(side)].points)
            nearest = std::min(nearest, std::hypot(point->Position().x - at.x, point->Position().z - at.z));
        return nearest;
    }
};

TEST_P(BattlefieldScenario, TheBotsFightRoundsToTheConfiguredScoreAndTheMatchPaysItsRewards) {
    Engine::World world;
    world.SetFrameTime(kFrame);
    std::string error;
    ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
    world.RunFrames(static_cast<int>(10.0f / kFrame));
    const Morvent::Maps::MapsParameters* maps = Morvent::Global::MapsParameters();
    ASSERT_NE(maps, nullptr);
    const Morvent::Maps::MapConfig& map = maps->Maps()[static_cast<std::size_t>(GetParam())];
    for (int i = 0; i < GetParam(); ++i) Morvent::Global::SavesManager().AddPlays();
    const int scoreToEnd = Morvent::Global::MatchmakingParameters()->ScoreToEndMatch();
    const auto* ranks = Morvent::Global::RanksParameters();
    const int hardBefore = CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
    const int pointsBefore = Morvent::Global::SavesManager().RanksData().PlayerPoints();
    const int winsBefore = Morvent::Global::SavesManager().WinsAmount();

    // What the match reports.
    int round = 0;
    std::map<int, std::vector<int>> deathsByRound;  // the team ids of the bodies that died, in order
    std::vector<std::pair<int, int>> decidedAt;     // per decided round: deaths of team 0 and team 1 then
    std::vector<bool> roundEnded;
    std::vector<int> killerTeams;
    int cleared = 0;
    int matchEnded = -1;
    std::vector<std::pair<int, int>> scores;
    auto t1 = EventBus::ActorDeath.AddListener(
        [&](Actor* dead) { deathsByRound[round].push_back(dead->TeamID()); });
    auto t2 = EventBus::UpdateScorePanel.AddListener([&](int a, int b) {
        scores.emplace_back(a, b);
        if (a + b == 0) return;
        const auto& deaths = deathsByRound[round];
        decidedAt.emplace_back(static_cast<int>(std::count(deaths.begin(), deaths.end(), 0)),
                               static_cast<int>(std::count(deaths.begin(), deaths.end(), 1)));
    });
    auto t3 = EventBus::RoundEnded.AddListener([&](bool success) { roundEnded.push_back(success); });
    auto t4 = EventBus::RoundCleared.AddListener([&] { ++cleared; });
    auto t5 = EventBus::MatchEnded.AddListener([&](bool won) { matchEnded = won ? 1 : 0; });
    int started = 0;
    auto t7 = EventBus::RoundStarted.AddListener([&] { ++started; });
    auto t6 = EventBus::KillAdded.AddListener([&](Actor* killer) {
        if (killer != nullptr && killer->AI() != nullptr) killerTeams.push_back(killer->TeamID());
    });

    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, {1540, 195});
    world.RunFrames(1);
    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, {1540, 195});

    int patrolled[2] = {0, 0};
    std::vector<Engine::Vector3> startPositions;
    int roundStartFrame = 0;
    int frame = 0;
    const int kMaxFrames = static_cast<int>(12 * 60 / kFrame);
    for (; frame < kMaxFrames && matchEnded < 0; ++frame) {
        world.RunFrames(1);
        LevelController* level = Morvent::Global::LevelController();
        if (level == nullptr || level->Round() == round) {
            // Five seconds into the first round: how many bots of each side have walked off their spawn.
            if (level != nullptr && round == 1 &&
                frame == roundStartFrame + static_cast<int>(5.0f / kFrame)) {
                const auto slots = world.FindAll<ActorManager>();
                for (std::size_t i = 1; i < slots.size(); ++i) {
                    const Actor* body = slots[i]->GetActor();
                    if (Engine::Vector3::Distance(body->GetTransform()->Position(), startPositions[i]) > 2.0f)
                        ++patrolled[slots[i]->TeamID()];
                }
            }
            continue;
        }
        // A new round is open: ten fresh living bodies at their side's points, then the card choice closes.
        round = level->Round();
        SCOPED_TRACE("round " + std::to_string(round));
        world.RunFrames(2);
        const auto slots = world.FindAll<ActorManager>();
        ASSERT_EQ(slots.size(), 10u);
        startPositions.clear();
        for (ActorManager* slot : slots) {
            const Actor* body = slot->GetActor();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->IsDead());
            startPositions.push_back(body->GetTransform()->Position());
            EXPECT_LT(DistanceToSide(body->GetTransform()->Position(), slot->TeamID()), 0.5f);
        }
        EXPECT_EQ(Morvent::Objects<Actor>::GetList().size(), 10u) << "the last round's bodies are gone";
        EXPECT_NE(Morvent::UI::UIController::Instance()->GetScreen<ChooseCardsScreenUI>(), nullptr)
            << "the card choice opens the round";
        // The bots stand through the card choice and move once it has closed.
        const int startsBefore = started;
        for (int wait = 0; wait < static_cast<int>(60.0f / kFrame) && started == startsBefore; ++wait) {
            world.RunFrames(1);
            ++frame;
            for (std::size_t i = 1; i < slots.size(); ++i) {
                EXPECT_LT(Engine::Vector3::Distance(slots[i]->GetActor()->GetTransform()->Position(),
                                                    startPositions[i]),
                          0.3f)
                    << "slot " << i << " waits for the round to start";
            }
        }
        ASSERT_EQ(started, startsBefore + 1) << "the card choice closed and started the round";
        roundStartFrame = frame;
    }
    ASSERT_GE(matchEnded, 0) << "the match ended within 12 minutes; rounds played " << round << ", scores "
                             << (scores.empty() ? 0 : scores.back().first) << " : "
                             << (scores.empty() ? 0 : scores.back().second);

    RecordProperty("frames", frame);
    RecordProperty("rounds", round);
    RecordProperty("botKills", static_cast<int>(killerTeams.size()));
    // Bots of both sides patrolled, and bots of both sides scored kills.
    EXPECT_GE(patrolled[0], 2) << "team 1's bots walk off";
    EXPECT_GE(patrolled[1], 3) << "team 2's bots walk off";
    EXPECT_NE(std::count(killerTeams.begin(), killerTeams.end(), 0), 0) << "team 1's bots kill";
    EXPECT_NE(std::count(killerTeams.begin(), killerTeams.end(), 1), 0) << "team 2's bots kill";

    // Every round decided at exactly the fifth death of the losing side, shown, cleared and respawned.
    const int rounds = static_cast<int>(decidedAt.size());
    EXPECT_EQ(rounds, round);
    ASSERT_EQ(static_cast<int>(roundEnded.size()), rounds);
    int won = 0;
    int lost = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto [team0, team1] = decidedAt[static_cast<std::size_t>(r)];
        if (roundEnded[static_cast<std::size_t>(r)]) {
            ++won;
            EXPECT_EQ(team1, 5) << "round " << r + 1;
            EXPECT_LT(team0, 5);
        } else {
            ++lost;
            EXPECT_EQ(team0, 5) << "round " << r + 1;
            EXPECT_LT(team1, 5);
        }
        EXPECT_EQ(scores[static_cast<std::size_t>(r) + 1], std::make_pair(won, lost));
    }
    EXPECT_EQ(cleared, rounds);
    EXPECT_EQ(started, rounds);
    EXPECT_EQ(std::max(won, lost), scoreToEnd);
    EXPECT_LT(std::min(won, lost), scoreToEnd);
    EXPECT_EQ(matchEnded == 1, won == scoreToEnd);

    // Every member earned the round experience of every round on top of its kills'.
    const auto& members = Matchmaker::GetMatchMembers();
    for (const auto& member : members) {
        const bool team1 = member->Team == Morvent::Matchmaking::EMatchMemberTeam::Team1;
        const int roundsWon = team1 ? won : lost;
        EXPECT_EQ(member->Exp, roundsWon * ranks->ExpForWin() + (rounds - roundsWon) * ranks->ExpForLose() +
                                   member->Kill * ranks->ExpForKill())
            << member->Name;
    }

    // The rewards: the player's money (at least the minimum, doubled for a win) into the hard currency,
    // the rank points, and the win.
    const Morvent::Matchmaking::MatchMemberInfo& player = *Matchmaker::PlayerMember();
    const int minimum = Morvent::Global::MatchmakingParameters()->MinMoneyReward();
    EXPECT_GE(player.Money, matchEnded == 1 ? 2 * minimum : minimum);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), hardBefore + player.Money);
    EXPECT_EQ(Morvent::Global::SavesManager().RanksData().PlayerPoints(), pointsBefore + player.Exp);
    EXPECT_EQ(Morvent::Global::SavesManager().WinsAmount(), winsBefore + (matchEnded == 1 ? 1 : 0));
    EXPECT_EQ(Morvent::Global::SavesManager().LastMapIndex(), GetParam()) << map.Title();

    EventBus::ActorDeath.RemoveListener(t1);
    EventBus::UpdateScorePanel.RemoveListener(t2);
    EventBus::RoundEnded.RemoveListener(t3);
    EventBus::RoundCleared.RemoveListener(t4);
    EventBus::MatchEnded.RemoveListener(t5);
    EventBus::KillAdded.RemoveListener(t6);
    EventBus::RoundStarted.RemoveListener(t7);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << [&] {
        std::string all;
        for (const Engine::LogLine& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }();
    Morvent::Startup::Shutdown(world);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, BattlefieldScenario, ::testing::Values(0, 1, 2));

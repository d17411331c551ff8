/*
 * Builds a running match for screen tests on top of the scene-flow fixture and records what the
 * round announces. SetUp leaves ten roster members in place and four bus listeners that append
 * their event's name to one shared trace. Tests drive the game with Tap and RunUntil, then read
 * the trace directly or through Count. TearDown takes the listeners off the bus before it releases
 * the managers and lets the base fixture go.
 */
#pragma once
// The in-match screens on their authored templates: the scene-flow services, the card, rank and talent
// services afresh, a game controller whose main-menu scene is the test menu scene, a roster made by the
// match service (its prepare screen already closed), the game's sound bank, and a trace of the round's bus
// events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"
#include "tests/game/GameAssets/Scripts/UI/FingerTaps.h"

class MatchHudTest : public SceneFlowTest {
protected:
    void SetUp() override {
        // The base comes first because ui, world and the template helpers used below are inherited
        // from it.
        SceneFlowTest::SetUp();
        // The screens name the game's own sounds.
        AudioFixture::RemoveBank();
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
        // A failed assertion leaves SetUp at once, but gtest still runs TearDown, which then finds
        // no tokens to remove.
        ASSERT_NE(controller, nullptr);
        Morvent::Matchmaking::Matchmaker::CreateMatch();
        // Left open, the prepare screen would go on revealing members and start a match in the
        // middle of a test. Its hide is animated, so the frames have to run before it is gone.
        ui->HideScreen<Morvent::UI::Screens::MatchPrepareScreenUI>();
        FinishAnimations();
        ASSERT_EQ(Roster().size(), 10u);

        using Morvent::EventBus;
        // Listening starts only after the roster is made, so the trace holds nothing from the
        // setup itself.
        tokens.push_back({&EventBus::AllCardsActivated, EventBus::AllCardsActivated.AddListener([this] {
                              events.push_back("AllCardsActivated");
                          })});
        tokens.push_back({&EventBus::RoundStarted,
                          EventBus::RoundStarted.AddListener([this] { events.push_back("RoundStarted"); })});
        tokens.push_back({&EventBus::Team1CardsActivated, EventBus::Team1CardsActivated.AddListener([this] {
                              events.push_back("Team1CardsActivated");
                          })});
        tokens.push_back({&EventBus::MatchLeaved,
                          EventBus::MatchLeaved.AddListener([this] { events.push_back("MatchLeaved"); })});
    }
    void TearDown() override {
        // The listeners capture this fixture, so each token goes back to the event that issued it
        // while the fixture still exists.
        for (auto& [event, token] : tokens) event->RemoveListener(token);
        Engine::Random::ClearScript();
        Morvent::Cards::CardsManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Talents::TalentsManager::ReleaseInstance();
        SceneFlowTest::TearDown();
    }

    static const Morvent::Matchmaking::Matchmaker::Members& Roster() {
        return Morvent::Matchmaking::Matchmaker::GetMatchMembers();
    }
    static Morvent::Cards::CardsManager& Cards() { return Morvent::Cards::CardsManager::Instance(); }

    void Tap(const Engine::SceneObject* object) { FingerTaps::Tap(*world, object); }

    // Runs frames of 0.125 s until `done` holds, at most `limit` frames; whether it held.
    template <class Condition>
    bool RunUntil(Condition done, int limit = 200) {
        // The condition is checked before each frame, so one that already holds costs no time. The
        // check after the loop catches a change made by the last frame: with a limit of 2, a
        // condition met by the second frame still returns true. The default limit is 25 s of game
        // time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e == event ? 1 : 0;
        return n;
    }

    Morvent::GameController* controller = nullptr;
    std::vector<std::string> events;

private:
    // Each token is kept with its event because TearDown needs both; only events without arguments
    // fit this list.
    std::vector<std::pair<Morvent::BusEvent<>*, Engine::Event<>::Token>> tokens;
};

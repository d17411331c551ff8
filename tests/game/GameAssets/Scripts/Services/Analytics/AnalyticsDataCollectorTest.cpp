// The analytics collector: each of the four reports with its exact parameters, the player's deaths
// counted per match and kills per round (bots' not counted), one subscription however often it is
// initialised, and every report's log line.

#include "GameAssets/Scripts/Services/Analytics/AnalyticsDataCollector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/World.h"
#include "engine/services/ServiceClients.h"
#include "engine/services/ServiceFakes.h"
#include "tests/game/GameAssets/Scripts/Matchmaking/MatchFixture.h"

using Morvent::EventBus;
using Morvent::Services::Analytics::AnalyticsDataCollector;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::ActorManager;

namespace {

// Name and JSON text of one recorded event. The defaulted equality compares both strings exactly,
// so the order of the parameters and the quotes around numbers are part of what the tests fix.
struct Report {
    std::string name;
    std::string json;
    bool operator==(const Report&) const = default;
};

// Lets gtest print a readable report when a comparison fails. It must stay in the namespace of
// Report, because gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << report.name << " " << report.json;
}

}  // namespace

class AnalyticsDataCollectorTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The recording client goes in before the collector is initialised, so whatever a test
        // triggers ends up in `analytics`.
        Engine::ServiceClients::UseAnalytics(&analytics);
        world = std::make_unique<Engine::World>();
        world->CreateScene("Scenes/Boot", "Boot");
        AnalyticsDataCollector::Instance().Initialize();
    }
    void TearDown() override {
        // The collector goes first, while the world and the client still exist. The client pointer
        // is then cleared because `analytics` is a member of the fixture and dies with it; a
        // pointer left behind would dangle into the next test.
        AnalyticsDataCollector::ReleaseInstance();
        world.reset();
        Engine::ServiceClients::UseAnalytics(nullptr);
        MatchTest::TearDown();
    }
    // A body in roster slot `slot` of the current match (its slot object holds the member).
    Actor* Body(int slot) {
        // Needs Matchmaker::CreateMatch() first: `.at` throws when the roster has no such slot.
        // The slot object stays inactive while it is put together, so the body only becomes active
        // once the member above it is assigned. `slot % 5` is the index within a group of five, so
        // slot 6 gets index 1.
        Engine::SceneObject* slotObject = Engine::SceneObject::Create("Slot" + std::to_string(slot));
        slotObject->SetActive(false);
        slotObject->AddComponent<ActorManager>()->AssignMember(
            Matchmaker::GetMatchMembers().at(static_cast<std::size_t>(slot)), slot % 5);
        Engine::SceneObject* body = Engine::SceneObject::Create("Body", slotObject);
        Actor* actor = body->AddComponent<Actor>();
        slotObject->SetActive(true);
        return actor;
    }
    // Copies the events in the order they were sent, so comparing whole vectors also catches
    // extra, missing or swapped reports.
    std::vector<Report> Reports() const {
        std::vector<Report> out;
        for (const auto& event : analytics.events) out.push_back({event.name, event.jsonText});
        return out;
    }

    Engine::RecordingAnalyticsClient analytics;
    std::unique_ptr<Engine::World> world;
};

TEST_F(AnalyticsDataCollectorTest, TheFirstMatchOnANewRecordReportsOnePlayAndLaterMatchesCountOn) {
    // The record is counted up before the event, as the collector reports the saved number
    // unchanged: one AddPlays gives "1", and the second gives "2".
    Record().AddPlays();
    EventBus::MatchStarted.Invoke();
    Record().AddPlays();
    EventBus::MatchStarted.Invoke();

    EXPECT_EQ(Reports(), (std::vector<Report>{{"match_started", R"({"plays":"1"})"},
                                              {"match_started", R"({"plays":"2"})"}}));
}

TEST_F(AnalyticsDataCollectorTest, MatchEndedReportsTheResultThePlayersPlaceByKillsAndDeathsOfThatMatch) {
    Matchmaker::CreateMatch();
    Actor* player = Body(0);
    Actor* teammate = Body(1);
    Actor* opponent = Body(6);
    // Two members above the player, one level with it (ties go to the player): place 3.
    Slot(0).Kill = 2;
    // These kills are never reset between the two matches below, so both reports give the same
    // place and only the deaths differ.
    Slot(3).Kill = 4;
    Slot(7).Kill = 3;
    Slot(8).Kill = 2;

    EventBus::ActorDeath.Invoke(player);  // a death in an earlier match is not counted
    EventBus::MatchStarted.Invoke();
    // Only these three count. The teammate, the opponent and the null actor that follow must leave
    // the player's total at 3.
    for (int i = 0; i < 3; ++i) EventBus::ActorDeath.Invoke(player);
    EventBus::ActorDeath.Invoke(teammate);
    EventBus::ActorDeath.Invoke(opponent);
    EventBus::ActorDeath.Invoke(nullptr);
    EventBus::MatchEnded.Invoke(true);
    // The second start has to put the death count back to 0, since nobody dies before this match
    // ends.
    EventBus::MatchStarted.Invoke();
    EventBus::MatchEnded.Invoke(false);

    const std::vector<Report> reports = Reports();
    // Two starts and two ends give four reports, with the ends at indexes 1 and 3. The assertion
    // stops the test before those indexes could run past the vector.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1], (Report{"match_ended", R"({"result":"win","place":"3","death":"3"})"}));
    EXPECT_EQ(reports[3], (Report{"match_ended", R"({"result":"fail","place":"3","death":"0"})"}));
}

TEST_F(AnalyticsDataCollectorTest, RoundEndedReportsThePlayersKillsOfThatRoundOnly) {
    Matchmaker::CreateMatch();
    Actor* player = Body(0);
    Actor* teammate = Body(2);

    EventBus::RoundStarted.Invoke();
    EventBus::KillAdded.Invoke(player);
    EventBus::KillAdded.Invoke(teammate);
    EventBus::KillAdded.Invoke(player);
    // A kill without an actor has to be ignored, just as the teammate's kill is, leaving 2 for the
    // round.
    EventBus::KillAdded.Invoke(nullptr);
    EventBus::RoundEnded.Invoke(true);
    // No kill follows this start, so a count carried over from the first round would show as "2"
    // instead of "0".
    EventBus::RoundStarted.Invoke();
    EventBus::RoundEnded.Invoke(false);

    EXPECT_EQ(Reports(), (std::vector<Report>{{"round_ended", R"({"result":"win","kills":"2"})"},
                                              {"round_ended", R"({"result":"fail","kills":"0"})"}}));
}

TEST_F(AnalyticsDataCollectorTest, CardUnlockedReportsTheSavedUnlockCountThisOneIncluded) {
    // The unlock is saved before the event is raised, because the collector reads the count from
    // the record and adds nothing itself.
    Record().CardsData().UnlockCard(101);
    EventBus::CardUnlocked.Invoke();
    Record().CardsData().UnlockCard(102);
    EventBus::CardUnlocked.Invoke();

    EXPECT_EQ(Reports(), (std::vector<Report>{{"card_unlocked", R"({"unlocks":"1"})"},
                                              {"card_unlocked", R"({"unlocks":"2"})"}}));
}

TEST_F(AnalyticsDataCollectorTest, InitialisingAgainSubscribesNothingMoreAndEveryReportIsLogged) {
    // SetUp has already initialised it once. A second set of subscriptions would send each report
    // twice and give 4 events below instead of 2.
    AnalyticsDataCollector::Instance().Initialize();
    log.Clear();
    Record().AddPlays();
    EventBus::MatchStarted.Invoke();
    EventBus::RoundStarted.Invoke();
    EventBus::RoundEnded.Invoke(false);

    ASSERT_EQ(analytics.events.size(), 2u);
    std::vector<std::string> lines;
    for (const Engine::LogLine& line : log.Lines()) {
        // `rfind` with position 0 looks only at the start of the text, so this keeps the lines
        // that begin with the analytics prefix and drops other log output.
        if (line.text.rfind("<color=green>[Analytics] >> ", 0) == 0) lines.push_back(line.text);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  R"(<color=green>[Analytics] >> match_started : {"plays":"1"}</color>)",
                  R"(<color=green>[Analytics] >> round_ended : {"result":"fail","kills":"0"}</color>)"}));
}

TEST_F(AnalyticsDataCollectorTest, AReleasedCollectorNoLongerListens) {
    // TearDown releases the collector again, so releasing it twice has to work.
    AnalyticsDataCollector::ReleaseInstance();
    EventBus::RoundEnded.Invoke(true);
    EventBus::CardUnlocked.Invoke();
    EXPECT_TRUE(analytics.events.empty());
}

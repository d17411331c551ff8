/*
 * Listens to game events on the bus, counts the player's deaths and kills, and sends the analytics
 * reports. Initialize attaches the handlers and the destructor detaches them, with one flag
 * keeping the two in step. A start event zeroes a counter, death or kill events raise it, and the
 * matching end event reports it, so the figures rely on the events arriving in that order.
 */
#include "GameAssets/Scripts/Services/Analytics/AnalyticsDataCollector.h"

#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "Modules/Analytics/Scripts/Analytics.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/log/Log.h"

namespace Morvent::Services::Analytics {

using Tessil::Analytics::Analytics;

namespace {

// Shared by the match and round reports, so both use the same two words for an outcome.
const char* Result(bool success) {
    return success ? "win" : "fail";
}

}  // namespace

AnalyticsDataCollector::~AnalyticsDataCollector() {
    // The listeners are registered with `this`, so the bus would call a destroyed object if they
    // stayed. Each AddListener in Initialize therefore needs its counterpart below; without
    // Initialize there is nothing to remove.
    if (!initialized) return;
    EventBus::MatchStarted.RemoveListener(this, &AnalyticsDataCollector::OnMatchStarted);
    EventBus::ActorDeath.RemoveListener(this, &AnalyticsDataCollector::OnActorDeath);
    EventBus::MatchEnded.RemoveListener(this, &AnalyticsDataCollector::OnMatchEnded);
    EventBus::RoundStarted.RemoveListener(this, &AnalyticsDataCollector::OnRoundStarted);
    EventBus::KillAdded.RemoveListener(this, &AnalyticsDataCollector::OnKillAdded);
    EventBus::RoundEnded.RemoveListener(this, &AnalyticsDataCollector::OnRoundEnded);
    EventBus::CardUnlocked.RemoveListener(this, &AnalyticsDataCollector::OnCardUnlocked);
}

void AnalyticsDataCollector::Initialize() {
    Engine::Log::Info("Start-up: initialising AnalyticsDataCollector.");
    // Once per process: a second start-up in the same process (tests boot several worlds) must not
    // double every report.
    if (initialized) return;
    initialized = true;
    EventBus::MatchStarted.AddListener(this, &AnalyticsDataCollector::OnMatchStarted);
    EventBus::ActorDeath.AddListener(this, &AnalyticsDataCollector::OnActorDeath);
    EventBus::MatchEnded.AddListener(this, &AnalyticsDataCollector::OnMatchEnded);
    EventBus::RoundStarted.AddListener(this, &AnalyticsDataCollector::OnRoundStarted);
    EventBus::KillAdded.AddListener(this, &AnalyticsDataCollector::OnKillAdded);
    EventBus::RoundEnded.AddListener(this, &AnalyticsDataCollector::OnRoundEnded);
    EventBus::CardUnlocked.AddListener(this, &AnalyticsDataCollector::OnCardUnlocked);
}

void AnalyticsDataCollector::OnMatchStarted() {
    // Reset at the start and not at the end, so DeathCounter still gives the finished match's
    // total until the next match begins.
    deathCounter = 0;
    // The saved counter is sent as it stands, so AddPlays has to run before MatchStarted is raised
    // for the report to include this match.
    Analytics::Key("match_started")
        .Param("plays", std::to_string(Saves::SavesManager::Instance().Plays()))
        .Send();
}

void AnalyticsDataCollector::OnActorDeath(Quenra::Vexhold::Actor* actor) {
    // An event without an actor, or for an actor that is not a player member, leaves the count
    // alone.
    if (actor != nullptr && actor->IsPlayerMember()) ++deathCounter;
}

// The place is asked for when the event arrives, so the matchmaker must still hold the match's
// standings then. A win in place 2 after three deaths sends "win", "2" and "3".
void AnalyticsDataCollector::OnMatchEnded(bool success) {
    Analytics::Key("match_ended")
        .Param("result", Result(success))
        .Param("place", std::to_string(Matchmaking::Matchmaker::GetPlayerPlaceInCurrentMatch()))
        .Param("death", std::to_string(deathCounter))
        .Send();
}

void AnalyticsDataCollector::OnRoundStarted() {
    // Kills are counted per round, deaths per match. Two kills in one round and one in the next
    // are reported as 2 and 1, while deaths in those rounds add up.
    killCounter = 0;
}

void AnalyticsDataCollector::OnKillAdded(Quenra::Vexhold::Actor* actor) {
    if (actor != nullptr && actor->IsPlayerMember()) ++killCounter;
}

void AnalyticsDataCollector::OnRoundEnded(bool success) {
    Analytics::Key("round_ended")
        .Param("result", Result(success))
        .Param("kills", std::to_string(killCounter))
        .Send();
}

void AnalyticsDataCollector::OnCardUnlocked() {
    // Read from the live cards record, so the unlock has to be recorded there before CardUnlocked
    // is raised.
    const int unlocks = Saves::SavesManager::Instance().CardsData().UnlockedCardsAmount();
    Analytics::Key("card_unlocked").Param("unlocks", std::to_string(unlocks)).Send();
}

}  // namespace Morvent::Services::Analytics

#pragma once
// Turns bus events into the game's four analytics reports, counting the player's deaths per match and
// kills per round on the way:
//
//   event           sent on             parameters, in order (all texts, numbers in plain decimal)
//   match_started   MatchStarted        plays: saved matches started, this one included
//   match_ended     MatchEnded(won)     result: "win" / "fail"; place: the player's place by kills;
//                                       death: the player's deaths since MatchStarted
//   round_ended     RoundEnded(won)     result: "win" / "fail"; kills: the player's kills since
//                                       RoundStarted
//   card_unlocked   CardUnlocked        unlocks: saved cards unlocked with currency, this one included
//
// A plain process-wide service: Initialize (start-up step 1) subscribes its seven handlers once for the
// life of the process; later calls do nothing. Nothing here affects play. Main thread only.

#include "GameAssets/Scripts/Common/Singleton.h"

namespace Quenra::Vexhold {
class Actor;
}

namespace Morvent::Services::Analytics {

class AnalyticsDataCollector : public Singleton<AnalyticsDataCollector> {
public:
    ~AnalyticsDataCollector();

    void Initialize();

    int DeathCounter() const { return deathCounter; }
    int KillCounter() const { return killCounter; }

private:
    friend class Singleton<AnalyticsDataCollector>;
    AnalyticsDataCollector() = default;

    void OnMatchStarted();
    void OnActorDeath(Quenra::Vexhold::Actor* actor);
    void OnMatchEnded(bool success);
    void OnRoundStarted();
    void OnKillAdded(Quenra::Vexhold::Actor* actor);
    void OnRoundEnded(bool success);
    void OnCardUnlocked();

    // Runtime, not saved.
    int deathCounter = 0;  // the player's deaths since the last MatchStarted
    int killCounter = 0;   // the player's kills since the last RoundStarted
    bool initialized = false;
};

}  // namespace Morvent::Services::Analytics

#pragma once
// The round controller of every map scene, published as the scene's LevelController while the map is
// loaded. It binds the match roster to the scene's ten body slots, opens every round, counts the deaths of
// each side, decides a round at a side's fifth death, credits round experience and the round score, shows
// the round result, respawns every body, and then starts the next round or ends the match.
//
// Scene contract: among the controller's descendants, exactly ten active ActorManager slots in roster
// order (slots 0-4 team id 0, slot 0 the player's; slots 5-9 team id 1). The map also holds the
// framework's game manager with its death camera. A different number of slots is logged and only the
// first slots and members are paired.
//
// One round: prepared (counters zero, `round` advanced, the card choice opens) -> fought (after
// RoundStarted) -> decided at exactly the fifth death of one side (experience for all ten members, the
// score, UpdateScorePanel, the round result screen; RoundEnded once it has appeared) -> 3.0 s of game time
// after the result was requested the screen hides (RoundCleared once it has hidden) -> every slot
// respawns and the next round is prepared, or, once the winner's score reaches scoreToEndMatch, the
// match ends (Matchmaker::EndMatch; nothing respawns). Bodies still alive fight on during the 3.0 s;
// deaths after the decision count on and decide nothing.
//
// The 3.0 s delay runs on the boot scene's routine host, which outlives the map. Leaving the match
// (MatchLeaved) or the map going away ends it: after either, no RoundEnded, RoundCleared, respawn, next
// round or match end comes from this controller.

#include <functional>
#include <vector>

#include "GameAssets/Scripts/Common/StaticComponent.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Routine.h"

namespace Quenra::Vexhold {
class Actor;
class ActorManager;
}  // namespace Quenra::Vexhold

namespace Morvent::Levels {

class LevelController : public StaticComponent<LevelController> {
public:
    // The size of a side: its members' deaths that decide a round.
    static constexpr int kTeamSize = 5;
    // Seconds of game time from the round result request to its hide.
    static constexpr float kRoundResultTime = 3.0f;

    template <class V>
    void Fields(V& v) {
        v("playerTeamScore", playerTeamScore);
        v("enemyTeamScore", enemyTeamScore);
        v("playerTeamKills", playerTeamKills);
        v("enemyTeamKills", enemyTeamKills);
        v("round", round);
        v("isCompleted", isCompleted);
    }

    // The number of the current round, 1 for the first (the card choice shows it).
    int Round() const { return round; }
    // The current round has been decided.
    bool IsCompleted() const { return isCompleted; }
    int PlayerTeamScore() const { return playerTeamScore; }
    int EnemyTeamScore() const { return enemyTeamScore; }
    int PlayerTeamKills() const { return playerTeamKills; }
    int EnemyTeamKills() const { return enemyTeamKills; }

protected:
    // Publishes the controller, then binds roster member i to the i-th slot with panel index i mod 5.
    void OnCreate() override;
    // The ten team panels, the first round, the score panel at 0 : 0, then deaths are counted.
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    // The active slots among the descendants, in hierarchy order.
    std::vector<Quenra::Vexhold::ActorManager*> Slots() const;
    void InitPlayers();
    void PostInitPlayers();
    void PrepareNextRound();
    void OnActorDeath(Quenra::Vexhold::Actor* actor);
    void Complete();
    void Fail();
    void Decide(Matchmaking::EMatchMemberTeam winner);
    void AddExp(Matchmaking::EMatchMemberTeam winner);
    void ShowRoundResult(bool success, std::function<void()> onFinish);
    // After the result has hidden: the match end at the configured score, else respawn and next round.
    void Continue(Matchmaking::EMatchMemberTeam winner);
    void RespawnAll();
    void OnMatchLeaved();
    // The controller's continuations may still act: it lives and the match was not left.
    bool IsInPlay() const;

    // Runtime (listed in Fields, all 0 or false in a map scene).
    int playerTeamScore = 0;  // rounds won by team 1 in this match
    int enemyTeamScore = 0;   // rounds won by team 2 in this match
    int playerTeamKills = 0;  // deaths of team-id-1 bodies in the current round
    int enemyTeamKills = 0;   // deaths of team-id-0 bodies in the current round
    int round = 0;            // the current round, 1 for the first
    bool isCompleted = false;

    // Not saved.
    bool matchLeft = false;             // MatchLeaved arrived: pending continuations do nothing
    Engine::RoutineHandle resultDelay;  // the 3.0 s delay on the boot scene's routine host
};

}  // namespace Morvent::Levels

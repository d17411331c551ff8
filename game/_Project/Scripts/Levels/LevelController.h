#pragma once
// The round controller of every map scene, published as the scene's LevelController while the map is
// loaded. It binds the match roster to the scene's ten body slots, opens the card choice before every
// round, counts the deaths of each side, decides a round at a side's fifth death, credits round experience
// and the round score, shows the round result, respawns every body, and then starts the next round or ends
// the match.
//
// Scene contract: among the controller's descendants, exactly ten active ActorManager slots in roster
// order (slots 0-4 team id 0, slot 0 the player's; slots 5-9 team id 1). The map also holds the
// framework's game manager with its death camera.

#include "GameAssets/Scripts/Common/StaticComponent.h"

namespace Morvent::Levels {

class LevelController : public StaticComponent<LevelController> {
public:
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

private:
    // Runtime (listed in Fields, all 0 or false in a map scene).
    int playerTeamScore = 0;  // rounds won by team 1 in this match
    int enemyTeamScore = 0;   // rounds won by team 2 in this match
    int playerTeamKills = 0;  // deaths of team-id-1 bodies in the current round
    int enemyTeamKills = 0;   // deaths of team-id-0 bodies in the current round
    int round = 0;            // the current round, 1 for the first
    bool isCompleted = false;
};

}  // namespace Morvent::Levels

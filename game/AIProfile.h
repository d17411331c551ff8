#pragma once
// One skill profile of the bots, written inline in AIParameters: how far a bot sees, how quickly it turns
// on an enemy and how well it shoots. AIParameters holds one per difficulty level and one "ultra" profile
// that a bot takes instead with its team's ultra chance of the level's profile.
//
// Limits the content keeps (checked by the content tests, not at run time): accuracies and chances in
// [0, 1], times and ranges >= 0, damage x <= y.

#include "engine/math/Vector2.h"

namespace Morvent {

class AIProfile {
public:
    float DetectRange() const { return detectRange; }
    float PursuitTime() const { return pursuitTime; }
    float VisionTimeToPursuit() const { return visionTimeToPursuit; }
    float DamageTimeToPursuit() const { return damageTimeToPursuit; }
    float Accuracy() const { return accuracy; }
    float AccuracyToAI() const { return accuracyToAI; }
    Engine::Vector2 Damage() const { return damage; }
    Engine::Vector2 DamageToAI() const { return damageToAI; }
    float Team1UltraChance() const { return team1UltraChance; }
    float Team2UltraChance() const { return team2UltraChance; }

    template <class V>
    void Fields(V& v) {
        v("detectRange", detectRange);
        v("pursuitTime", pursuitTime);
        v("visionTimeToPursuit", visionTimeToPursuit);
        v("damageTimeToPursuit", damageTimeToPursuit);
        v("accuracy", accuracy);
        v("accuracyToAI", accuracyToAI);
        v("damage", damage);
        v("damageToAI", damageToAI);
        v("team1UltraChance", team1UltraChance);
        v("team2UltraChance", team2UltraChance);
    }

private:
    // Authored.
    float detectRange = 0;          // scene units: farthest enemy a bot detects
    float pursuitTime = 0;          // s: how long a bot chases a target it cannot see
    float visionTimeToPursuit = 0;  // s: an enemy seen this long during patrol is pursued
    float damageTimeToPursuit = 0;  // s: delay between a hit and turning on the attacker
    float accuracy = 0;             // hit chance per shot at the player, 0..1
    float accuracyToAI = 0;         // hit chance per shot at a bot, 0..1
    Engine::Vector2 damage;         // damage of a hit on the player: uniform in [x, y]
    Engine::Vector2 damageToAI;     // damage of a hit on a bot: uniform in [x, y]
    float team1UltraChance = 0;     // chance 0..1 that a Team1 bot made at this level takes the ultra profile
    float team2UltraChance = 0;     // the same for a Team2 bot
};

}  // namespace Morvent

#pragma once
// The bots' tuning, "Parameters/AIParameters" (Global::AIParameters()): the values every bot shares and
// the skill profiles, one per difficulty level (index = 0-based level, so the list's length is the number
// of levels), plus the ultra profile a bot may take instead. DifficultyController picks the level's
// profile for every bot body created (GetProfile below gives the fallback for a level outside the list).
//
// Limits the content keeps (checked by the content tests, not at run time): at least one profile; with a
// bonus chance above 0 the bonus multiplier is above 0 (it replaces the bot's damage factor of 1).

#include <vector>

#include "AIProfile.h"
#include "GameAssets/Scripts/Common/ParametersAsset.h"

namespace Morvent {

class AIParameters : public ParametersAsset<AIParameters> {
public:
    float SpeedMultiplier() const { return speedMultiplier; }
    float SightRange() const { return sightRange; }
    float FireRate() const { return fireRate; }
    const std::vector<AIProfile>& Profiles() const { return profiles; }
    const AIProfile& UltraProfile() const { return ultraProfile; }
    float EnemyDamageBonusChance() const { return enemyDamageBonusChance; }
    float EnemyDamageBonusMultiplier() const { return enemyDamageBonusMultiplier; }

    // The profile of a 0-based difficulty level. A level outside the list (a saved level after the list
    // was shortened) gives the nearest end of the list: the last profile above it, the first below 0.
    // nullptr only when the list is empty. Logs nothing; the caller reports a bad level.
    const AIProfile* GetProfile(int level) const;

    template <class V>
    void Fields(V& v) {
        v("speedMultiplier", speedMultiplier);
        v("sightRange", sightRange);
        v("fireRate", fireRate);
        v("profiles", profiles);
        v("ultraProfile", ultraProfile);
        v("enemyDamageBonusChance", enemyDamageBonusChance);
        v("enemyDamageBonusMultiplier", enemyDamageBonusMultiplier);
    }

private:
    // Authored.
    float speedMultiplier = 1.0f;     // the bots' navigation speed in units/s (absolute, despite the name)
    float sightRange = 0.1f;          // cosine of the view cone's half-angle (not a distance)
    float fireRate = 0.1f;            // s between two shots of a bot
    std::vector<AIProfile> profiles;  // one per difficulty level, easiest first
    AIProfile ultraProfile;           // taken instead with the level's team ultra chance
    float enemyDamageBonusChance = 0.0f;      // 0..1: a Team2 bot's chance of the bonus when the player dies
    float enemyDamageBonusMultiplier = 0.0f;  // the winner's damage factor (replaces 1)
};

}  // namespace Morvent

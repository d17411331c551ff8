#pragma once
// The adaptive difficulty: follows the player's results across matches and keeps a level that picks the
// skill profile of every bot body created afterwards (so a change takes effect from the next round's
// bodies on). A plain service created on first use (Global::DifficultyController()), initialised once at
// start-up after the progress record; its counters live in the record's difficultyData and every change
// is saved at once.
//
// With K = killsInDifficultyPoint, P = pointsInDifficulty and N = the number of profiles in AIParameters:
// - A player kill counts; at K counted kills the counter resets and a point is earned; at P points the
//   level rises by one and the points reset. At the top level (N - 1) the point just earned is taken back
//   instead (points P - 1, kills 0) and the level stays.
// - A player death takes a point back and resets the kill counter; with no points left it drops the level
//   by one and leaves P - 1 points (kills unchanged), so one more point climbs back. At level 0 with no
//   points a death changes nothing.
// - Kills by bots and deaths of bots change nothing.
// Each level change logs "[DifficultyController] Diffculty increased from A to B" (or "decreased"), the
// levels counted from 1.
//
// Fallbacks, each logged as an error: no DifficultyParameters -> results never change the level; K or P
// below 1 -> 1; a saved level outside 0..N-1 (the profile list shrank) -> set to the nearest valid level at
// start-up and saved; no AIParameters or no profile -> CurrentProfile() is nullptr. Main thread only.

#include "GameAssets/Scripts/Common/Singleton.h"

namespace Quenra::Vexhold {
class Actor;
}

namespace Morvent {
class AIProfile;
}

namespace Morvent::Difficulty {

class DifficultyData;
class DifficultyParameters;

class DifficultyController : public Singleton<DifficultyController> {
public:
    ~DifficultyController();

    // Takes the configuration, repairs a saved level outside the configured levels, and listens to
    // KillAdded and ActorDeath for the rest of the process. Called once at start-up, after the progress
    // record is loaded; a second call only takes the configuration again.
    void Initialize();

    // The saved 0-based level.
    int Difficulty() const;
    // The skill profile of the saved level, the one a bot body takes when it is created. A level outside
    // the profiles gives the nearest end of the list (logged once per bad level); nullptr, logged, when
    // there are no profiles.
    const AIProfile* CurrentProfile() const;

    // One level up (at the top level the last point is taken back instead) or down (nothing at level 0).
    void IncreaseDifficulty();
    void DecreaseDifficulty();

    // Bus listeners: only the player's own kills and deaths count.
    void OnKillAdded(Quenra::Vexhold::Actor* killer);
    void OnActorDeath(Quenra::Vexhold::Actor* dead);

private:
    friend class Singleton<DifficultyController>;
    DifficultyController() = default;

    static DifficultyData& Data();
    void OnPlayerKill();
    void AddDifficultyPoints();
    void SubtractDifficultyPoints();
    // Same as SubtractDifficultyPoints; kept for symmetry with OnPlayerKill, nothing calls it.
    void OnPlayerDeath();
    // The number of profiles (levels); 0 without AIParameters.
    int MaxDifficulty() const;
    int KillsInDifficultyPoint() const;
    int PointsInDifficulty() const;

    // Runtime.
    const DifficultyParameters* parameters = nullptr;  // set by Initialize; null: results are not counted
    mutable int reportedLevel = -1;                    // the last bad level CurrentProfile logged
    mutable bool reportedNoProfile = false;            // CurrentProfile logged the missing profiles
};

}  // namespace Morvent::Difficulty

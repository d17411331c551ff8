#pragma once
// The controller of every bot body, beside the body's Actor, its HealthSystem and its navigation agent,
// below the roster slot that spawned it. It takes its skill profile from the saved difficulty level (or the
// ultra profile, by its team's chance), dresses the body in its team's materials and its roster skin,
// stays idle until the round starts, then wanders over the navigation mesh, detects enemies by range,
// view cone and line of sight, pursues and shoots them, reacts to hits and deaths, applies the perk cards
// that change bots, and switches itself off when the body dies. A body lives one round: every respawn
// makes a fresh controller, so every runtime value starts anew each round.
//
// States: idle (until RoundStarted) -> patrol (wandering, or forced pursuit of a random living enemy after
// the player's death, or for a team-2 bot whose side is down to two) <-> pursuit (engaging a target in
// sight, chasing it out of sight for at most pursuitTime) -> dead. Each frame: the animator parameters,
// then the patrol step, then the pursuit step.
//
// Routines (fire-rate gate, Berserk and IceBullets timers, the delayed reaction to a hit) run on this
// component and end with the body; the delayed reaction and the Berserk timer are stopped at death, and
// every target is held as a reference that reads empty once its body is gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "AIProfile.h"
#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Morvent::Cards {
struct CardConfig;
}
namespace Morvent::Animations {
class AnimatorIK;
}
namespace Quenra::Vexhold {
class Actor;
class ActorManager;
class HealthSystem;
}  // namespace Quenra::Vexhold

namespace Morvent::AI {

class AIActor : public Engine::Component {
public:
    // Turn smoothing per second of every turn the bot makes.
    static constexpr float NavAgentRotationSpeed = 5.0f;
    // A wandering bot picks its next point once its destination is this close.
    static constexpr float kArrivalDistance = 0.5f;
    // Forced pursuit heads for the point this far in front of the hunted enemy, and turns toward it once
    // within kForcedTurnDistance of that point.
    static constexpr float kForcedLeadDistance = 3.0f;
    static constexpr float kForcedTurnDistance = 1.0f;
    // A team-2 bot hunts once its side has this many living members or fewer.
    static constexpr int kLastStandMembers = 2;
    // The tint of a bot slowed by IceBullets (the skin's "_BaseColor").
    static constexpr Engine::Color kSlowdownColor{0.3f, 0.9f, 1.0f, 1.0f};

    // Shots fired by every bot since start; the match benchmark reports it to show the fighting was real.
    static long long ShotCount();

    enum class Tactics : std::int32_t { Pursuit = 0, PatrolWithFire = 1 };
    // Declared for the tuning tools; no behaviour reads it.
    static inline Tactics tactics = Tactics::Pursuit;

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
        v("team1Materials", team1Materials);
        v("team2Materials", team2Materials);
        v("healthSystem", healthSystem);
        v("animationController", animationController);
        v("viewPoint", viewPoint);
        v("muzzleFlash", muzzleFlash);
        v("shotSound", shotSound);
        v("animatorIK", animatorIK);
        v("weaponObject", weaponObject);
        v("aimPoints", aimPoints);
        v("head", head);
        v("skins", skins);
        v("cameraPivot", cameraPivot);
        v("shotSounds", shotSounds);
        v("targetGunMaterial", targetGunMaterial);
        v("goldGunMaterial", goldGunMaterial);
    }

    // Raised once when the body dies.
    Engine::Event<> Death;

    // The points the player's aim assist pulls toward (chest, head).
    const std::vector<Engine::Ref<Engine::Transform>>& AimPoints() const { return aimPoints; }
    // The bot's eye: origin of its sight ray.
    Engine::Transform* ViewPoint() const { return viewPoint.Get(); }
    // Where the player's death camera follows this bot.
    Engine::Transform* CameraPivot() const { return cameraPivot.Get(); }

    // Inspection (tests, tools).
    const AIProfile& Profile() const { return profile; }
    Quenra::Vexhold::Actor* Target() const { return target.Get(); }
    Quenra::Vexhold::Actor* PursuitTarget() const { return pursuitTarget.Get(); }
    bool IsPatrolling() const { return isPatrolling; }
    bool IsForcedPursuit() const { return isForcedPursuit; }
    bool CanMove() const { return canMove; }
    bool CanFire() const { return canFire; }
    bool IsPlayerDead() const { return isPlayerDead; }
    float VisionTimer() const { return visionTimer; }
    float PursuitTimer() const { return pursuitTimer; }
    float DamageMultiplier() const { return damageMultiplier; }
    Engine::NavMeshAgent* NavAgent() const { return navAgent.Get(); }

    // Perception, as the patrol and pursuit steps use it.
    // The nearest living enemy that is within detectRange, inside the view cone and in sight; else null.
    Quenra::Vexhold::Actor* DetectEnemyInVision();
    bool IsActorInDetectionRange(const Quenra::Vexhold::Actor& actor) const;
    // The view cone: the flattened direction to the actor against the bot's forward, above sightRange.
    bool IsActorInSightRange(const Quenra::Vexhold::Actor& actor) const;
    // One all-hits ray from the eye toward the actor's view point: bodies of anyone else are looked
    // through, any collider without a body blocks.
    bool IsActorInSight(Quenra::Vexhold::Actor& actor) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEndOfFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Handlers.
    void ReactToDamage(Quenra::Vexhold::Actor* damageSource);
    void OnDeath();
    void OnRoundStarted();
    void OnCardActivated(Matchmaking::EMatchMemberTeam team, const Cards::CardConfig* card);
    void OnActorDeath(Quenra::Vexhold::Actor* actor);

    // Patrol and pursuit.
    void StartPatrolling();
    void StopPatrolling() { isPatrolling = false; }
    void UpdatePatrolling();
    void UpdatePursuit();
    void Pursuit(Quenra::Vexhold::Actor* newTarget);
    void PursuitNewTarget();
    void GoToRandomPoint();
    void SetDestination(const Engine::Vector3& point);
    void UpdateNavAgentRotation();
    void TurnToward(const Engine::Vector3& point);

    // Firing.
    void Fire(Quenra::Vexhold::Actor& victim);
    void ApplyDamage(Quenra::Vexhold::Actor& victim, float damage);
    void TryExplodeBullet(Quenra::Vexhold::Actor& victim, float damage);
    void PlayShotSound();
    // A shot-sound copy free to play again, or a new copy of shotSound; null when none can be made.
    Engine::SceneObject* FreeShotSoundCopy(const Engine::AudioSource& source);
    Engine::Routine ReleaseFire();

    // Reactions to hits.
    void TryApplyBerserk();
    void TrySlowdown();
    void PursuitWithDelay(Quenra::Vexhold::Actor* damageSource);
    Engine::Routine BerserkRoutine(float value, float duration);
    Engine::Routine SlowdownRoutine(float value, float duration);
    Engine::Routine ReactOnDamageWithDelay();
    void EnableSlowdownVisual();
    void DisableSlowdownVisual();

    // Helpers.
    int TeamID() const;
    Matchmaking::EMatchMemberTeam OwnTeam() const;
    Matchmaking::EMatchMemberTeam OtherTeam() const;
    bool IsEnemy(const Quenra::Vexhold::Actor& actor) const;
    // The current target exists, is alive, in the cone and in sight.
    bool IsTargetEngaged();
    Quenra::Vexhold::Actor* Self() const;
    bool IsDeadSelf() const;
    void MultiplySpeed(float factor);
    void SetOutline(bool on);

    // Authored.
    Engine::Ref<Engine::SkinnedMeshRenderer> mesh;  // takes its team's material set at creation
    std::vector<std::shared_ptr<Engine::Material>> team1Materials;
    std::vector<std::shared_ptr<Engine::Material>> team2Materials;
    Engine::Ref<Quenra::Vexhold::HealthSystem> healthSystem;
    Engine::Ref<Engine::Animator> animationController;  // "MovementSpeed" (float), "IsFiring" (bool)
    Engine::Ref<Engine::Transform> viewPoint;           // the eye
    Engine::Ref<Engine::ParticleSystem> muzzleFlash;    // played at every shot
    Engine::Ref<Engine::AudioSource> shotSound;         // the template of the shot sound copies
    Engine::Ref<Animations::AnimatorIK> animatorIK;     // hand placement, destroyed at death
    Engine::Ref<Engine::SceneObject> weaponObject;      // hidden at death
    std::vector<Engine::Ref<Engine::Transform>> aimPoints;
    Engine::Ref<Engine::Transform> head;                  // scaled by BigHeads and SmallHeads
    std::vector<Engine::Ref<Engine::SceneObject>> skins;  // one per avatar index
    Engine::Ref<Engine::Transform> cameraPivot;
    Audio::AudioID shotSounds;  // clips, volume and pitch of every shot sound
    std::shared_ptr<Engine::Material> targetGunMaterial;
    std::shared_ptr<Engine::Material> goldGunMaterial;  // replaces targetGunMaterial under the Damage card

    // Runtime.
    Engine::Ref<Quenra::Vexhold::Actor> target;
    bool isStarted = false;
    bool isPatrolling = false;
    float visionTimer = 0.0f;   // s an enemy has been detected in successive patrol frames
    float pursuitTimer = 0.0f;  // s the target has been out of sight
    bool canFire = true;
    Engine::Ref<Engine::NavMeshAgent> navAgent;
    Engine::Ref<Quenra::Vexhold::ActorManager> actorManager;
    bool canMove = false;
    Engine::RoutineHandle berserkRoutine;
    Engine::RoutineHandle slowdownRoutine;
    Engine::Ref<Engine::Renderer> currentSkin;
    std::vector<Engine::Color> initialSkinColors;
    bool isForcedPursuit = false;
    bool isPlayerDead = false;  // set when the player dies; nothing reads it
    Engine::Ref<Quenra::Vexhold::Actor> pursuitTarget;
    Engine::RoutineHandle pursuitWithDelayRoutine;
    Engine::Ref<Quenra::Vexhold::Actor> lastDamageDealer;
    AIProfile profile;
    float damageMultiplier = 1.0f;

    // Copies of shotSound, made as shots need them and played again. A copy sounds for one shot until its
    // clip's length in game time has passed and then goes inactive, the moment a copy made for the shot
    // alone would be destroyed; it plays again only from the second frame after that, once the audio
    // update has run on it silent, so it starts like a new copy (no motion carried over from its last
    // shot).
    struct ShotSoundCopy {
        Engine::Ref<Engine::SceneObject> object;
        double due = 0;             // game time at which the playing shot is cut
        long long quietFrame = -1;  // frame it went inactive; -1 while it plays
    };
    std::vector<ShotSoundCopy> shotSoundCopies;

    static constexpr std::uint32_t kMovementSpeedId = Engine::Animator::StringToHash("MovementSpeed");
    static constexpr std::uint32_t kIsFiringId = Engine::Animator::StringToHash("IsFiring");
};

}  // namespace Morvent::AI

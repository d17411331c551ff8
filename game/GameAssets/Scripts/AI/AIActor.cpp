/*
 * Runs one bot of a match: it patrols, notices enemies, pursues and shoots them, and reacts to
 * damage, cards and deaths. OnFrame is the driver. While isPatrolling is set, UpdatePatrolling
 * walks the bot and times how long an enemy stays visible; once it is cleared, UpdatePursuit works
 * on target, and StartPatrolling leads back. Events from the health system and EventBus cut in by
 * changing that shared state: speed, damage multiplier, forced pursuit, target. OnCreate must run
 * first, since it picks the profile and finds the agent and team slot that the rest relies on, and
 * movement waits for OnRoundStarted.
 */
#include "GameAssets/Scripts/AI/AIActor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "AIParameters.h"
#include "AnimatorIK.h"
#include "GameAssets/Scripts/Animations/ExplosionHelper.h"
#include "GameAssets/Scripts/Audio/AudioConfig.h"
#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Difficulty/DifficultyController.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "NavMeshManager.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Outline.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::AI::AIActor)

namespace Morvent::AI {

using Cards::ECardType;
using Matchmaking::EMatchMemberTeam;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::ActorManager;
using Quenra::Vexhold::IDamageable;

namespace {

// How far past the seen point the first, short sight query reaches (m). It changes only how often the
// whole ray is walked, never what is seen: a body is nearly always entered before its view point.
constexpr float kSightLineMargin = 1.0f;

// The direction from `from` to `to`, normalised in three dimensions; zero when they nearly coincide.
Engine::Vector3 DirectionTo(const Engine::Vector3& from, const Engine::Vector3& to) {
    // The length test keeps the division away from zero. Callers handle the zero result
    // themselves: TurnToward skips the turn, and IsActorInSightRange gets a dot product of 0.
    const Engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    return length > 1e-5f ? d / length : Engine::Vector3();
}

// The body's Actor for a sight-ray hit: on the hit object, else a parent, else a child.
Actor* ActorOf(Engine::SceneObject* object) {
    // A hit without an object counts as a hit without a body, which IsActorInSight treats as an
    // obstacle. The search order decides which body wins when objects with an Actor are nested.
    if (object == nullptr) return nullptr;
    if (Actor* own = object->GetComponent<Actor>()) return own;
    if (Actor* above = object->GetComponentInParent<Actor>()) return above;
    return object->GetComponentInChildren<Actor>();
}

}  // namespace

// ---- Creation and lifecycle --------------------------------------------------------------------------

void AIActor::OnCreate() {
    // The profile is copied, so the swap to the ultra profile below changes this bot's values and
    // not the difficulty level's. Without a current level the bot keeps the profile it already
    // had.
    if (const AIProfile* level = Global::DifficultyController().CurrentProfile()) profile = *level;
    actorManager = Engine::Ref<ActorManager>(Owner()->GetComponentInParent<ActorManager>());
    navAgent = Engine::Ref<Engine::NavMeshAgent>(Owner()->GetComponent<Engine::NavMeshAgent>());
    // A health system that is already assigned wins; the lookup on the owner is a fallback.
    if (healthSystem.Get() == nullptr)
        healthSystem = Engine::Ref<Quenra::Vexhold::HealthSystem>(
            Owner()->GetComponent<Quenra::Vexhold::HealthSystem>());

    const AIParameters* parameters = Global::AIParameters();
    const int team = TeamID();
    // TeamID gives -1 without a team slot. Such a bot skips both the ultra roll and the team
    // materials.
    if (team == 0 || team == 1) {
        const float chance = team == 0 ? profile.Team1UltraChance() : profile.Team2UltraChance();
        // With a chance of 0.2, a draw of 0.15 makes the bot ultra and a draw of 0.2 does not. The
        // chance was read from the level's profile before this line replaces it.
        if (Engine::Random::Value01() < chance && parameters != nullptr) profile = parameters->UltraProfile();
        if (Engine::SkinnedMeshRenderer* body = mesh.Get())
            body->SetSharedMaterials(team == 0 ? team1Materials : team2Materials);
    }
    // The configured value is assigned as the speed itself. It overwrites what was there, so it
    // has to come before any MultiplySpeed call, whose factors build on the stored speed.
    if (Engine::NavMeshAgent* agent = navAgent.Get(); agent != nullptr && parameters != nullptr)
        agent->speed = parameters->SpeedMultiplier();

    if (Quenra::Vexhold::HealthSystem* health = healthSystem.Get()) {
        health->OnDamageReceived.Add(this, &AIActor::ReactToDamage);
        health->OnDeath.Add(this, &AIActor::OnDeath);
    }
    EventBus::RoundStarted.AddListener(this, &AIActor::OnRoundStarted);
    EventBus::CardActivated.AddListener(this, &AIActor::OnCardActivated);
    EventBus::ActorDeath.AddListener(this, &AIActor::OnActorDeath);
}

// Mirrors the three EventBus registrations of OnCreate. A bus listener added there needs its
// removal here, with the same handler, so that the bus does not call a bot that is gone.
void AIActor::OnDestroy() {
    EventBus::RoundStarted.RemoveListener(this, &AIActor::OnRoundStarted);
    EventBus::CardActivated.RemoveListener(this, &AIActor::OnCardActivated);
    EventBus::ActorDeath.RemoveListener(this, &AIActor::OnActorDeath);
}

// Chooses the visible body from the member's avatar index, or index 0 without a member, and
// remembers its renderer and colours for the slowdown tint.
void AIActor::OnFirstFrame() {
    const ActorManager* slot = actorManager.Get();
    const Matchmaking::MatchMemberInfo* member = slot != nullptr ? slot->Member() : nullptr;
    int shown = member != nullptr ? member->AvatarIndex : 0;
    // With 4 skins the valid indices are 0 to 3, so -1 or 4 is logged and replaced by 0.
    if (!skins.empty() && (shown < 0 || shown >= static_cast<int>(skins.size()))) {
        Engine::Log::Error(Owner()->Name() + ": no skin for avatar index " + std::to_string(shown) + " (" +
                           std::to_string(skins.size()) +
                           " skins); the first skin is shown. The bot body holds one skin per avatar.");
        shown = 0;
    }
    // Each skin is switched explicitly, so whichever ones were active beforehand, no other than
    // the chosen one stays on.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (Engine::SceneObject* skin = skins[i].Get()) skin->SetActive(static_cast<int>(i) == shown);
    }
    Engine::SceneObject* skin =
        shown < static_cast<int>(skins.size()) ? skins[static_cast<std::size_t>(shown)].Get() : nullptr;
    currentSkin = Engine::Ref<Engine::Renderer>(
        skin != nullptr ? skin->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true) : nullptr);
    // One colour per material slot, in slot order, because DisableSlowdownVisual looks them up by
    // slot index. An empty slot still adds white; skipping it would shift the colours after it.
    initialSkinColors.clear();
    if (const Engine::Renderer* look = currentSkin.Get()) {
        for (const auto& material : look->SharedMaterials())
            initialSkinColors.push_back(material != nullptr ? material->MainColor() : Engine::Color::White());
    }
}

// The animator is updated ahead of the early returns, so a waiting or dead bot also gets its
// movement speed and a cleared firing flag. UpdatePursuit raises the flag again later in the same
// frame while the bot faces a visible target.
void AIActor::OnFrame() {
    if (Engine::Animator* animator = animationController.Get()) {
        const Engine::NavMeshAgent* agent = navAgent.Get();
        animator->SetFloat(kMovementSpeedId, agent != nullptr ? agent->Velocity().Magnitude() : 0.0f);
        animator->SetBool(kIsFiringId, false);
    }
    // Set by OnRoundStarted; until then nothing below runs.
    if (!canMove) return;
    if (IsDeadSelf()) {
        isPatrolling = false;
        return;
    }
    // Patrol starts on the first frame on which the bot may move and is alive, not at creation.
    if (!isStarted) {
        isStarted = true;
        StartPatrolling();
    }
    // isPatrolling selects between the two: UpdatePatrolling returns when it is false,
    // UpdatePursuit when it is true. Patrol goes first, so an enemy confirmed there is pursued
    // within the same frame.
    UpdatePatrolling();
    UpdatePursuit();
}

// ---- Patrol ------------------------------------------------------------------------------------------

void AIActor::StartPatrolling() {
    // Reached at the start of movement and whenever a pursuit ends. A forced bot gets a new enemy
    // to hunt here instead of a random point.
    isPatrolling = true;
    if (isForcedPursuit) {
        PursuitNewTarget();
    } else {
        GoToRandomPoint();
    }
}

// One patrol step: look for enemies, steer, then either wander between random points or, when
// forced, follow pursuitTarget. The hunted enemy becomes the shooting target only through the same
// vision check as others.
void AIActor::UpdatePatrolling() {
    if (!isPatrolling) return;
    if (Actor* enemy = DetectEnemyInVision()) {
        // Time adds up over consecutive frames with some enemy detected, not necessarily the same
        // one. With a limit of 0.5 s and frames of 0.2 s the sums are 0.2, 0.4 and 0.6, so the
        // third frame starts the pursuit, on the enemy seen in that frame.
        visionTimer += Engine::Time::Delta();
        if (visionTimer > profile.VisionTimeToPursuit()) {
            target = Engine::Ref<Actor>(enemy);
            isPatrolling = false;
            UpdatePursuit();
            return;
        }
    } else {
        // One frame without a detected enemy starts the count over.
        visionTimer = 0.0f;
    }
    UpdateNavAgentRotation();

    if (!isForcedPursuit) {
        if (const Engine::NavMeshAgent* agent = navAgent.Get()) {
            // The agent's destination lies on the surface, the body's origin baseOffset above it.
            const Engine::Vector3 feet =
                GetTransform()->Position() - Engine::Vector3(0.0f, agent->baseOffset, 0.0f);
            // Comparing from the feet matters: with a baseOffset of 1, a body standing exactly on
            // its destination would otherwise still measure 1 m away and might not count as
            // arrived.
            if (Engine::Vector3::Distance(agent->Destination(), feet) < kArrivalDistance) GoToRandomPoint();
        }
        return;
    }
    // The hunted enemy is replaced once its object is gone or its body is dead.
    if (!pursuitTarget.IsAlive() || pursuitTarget->IsDead()) PursuitNewTarget();
    Actor* hunted = pursuitTarget.IsAlive() ? pursuitTarget.Get() : nullptr;
    if (hunted == nullptr) {
        isForcedPursuit = false;
        return;
    }
    const Engine::Transform* huntedTransform = hunted->GetTransform();
    // The goal lies in front of the hunted enemy, not on it. With a lead of 2, an enemy at the
    // origin facing +z gives the goal (0, 0, 2).
    const Engine::Vector3 goal =
        huntedTransform->Position() + huntedTransform->Forward() * kForcedLeadDistance;
    SetDestination(goal);
    // Near the goal the bot looks at the enemy itself, since its walking direction points to the
    // spot ahead of that enemy.
    if (Engine::Vector3::Distance(GetTransform()->Position(), goal) < kForcedTurnDistance)
        TurnToward(huntedTransform->Position());
}

// Without a sampler, or when no point is found, the old destination stays. A bot that has arrived
// therefore asks again on its next patrol step.
void AIActor::GoToRandomPoint() {
    Kettrel::AI::NavMeshManager* sampler = Kettrel::AI::NavMeshManager::Instance();
    if (sampler == nullptr) return;
    Engine::Vector3 point;
    if (sampler->GetRandomPoint(point)) SetDestination(point);
}

void AIActor::SetDestination(const Engine::Vector3& point) {
    Engine::NavMeshAgent* agent = navAgent.Get();
    // Orders for an inactive bot or a disabled agent are dropped. OnDeath disables the agent, so
    // late calls from routines or events have no effect on a corpse.
    if (agent == nullptr || !Owner()->IsActiveInTree() || !agent->IsEnabled()) return;
    agent->SetDestination(point);
}

// Turns the body along its movement and sets the agent's velocity directly. The velocity is read
// before it is overwritten, so the turn follows the movement the agent had on entry.
void AIActor::UpdateNavAgentRotation() {
    Engine::NavMeshAgent* agent = navAgent.Get();
    if (agent == nullptr) return;
    Engine::Transform* own = GetTransform();
    const Engine::Vector3 velocity = agent->Velocity();
    // A near-zero velocity has no direction to look along, so the current rotation becomes the
    // goal and the body holds still.
    const Engine::Quaternion goal = velocity.SqrMagnitude() >= 1e-10f
                                        ? Engine::Quaternion::LookRotation(velocity.Normalized())
                                        : own->Rotation();
    // Patrol moves at full speed at once: the agent's own acceleration is overridden.
    const Engine::Vector3 desired = agent->DesiredVelocity();
    const float length = desired.Magnitude();
    // The desired velocity gives the direction and agent->speed the length: (3, 0, 4) at speed 10
    // becomes (6, 0, 8).
    agent->SetVelocity(length > 1e-5f ? desired / length * agent->speed : Engine::Vector3());
    // The clamp stops a long frame from overshooting. With a rotation speed of 5, a 0.02 s frame
    // covers 0.1 of the turn, while a 0.5 s frame would give 2.5 and is held at 1.
    own->SetRotation(Engine::Quaternion::Lerp(
        own->Rotation(), goal, Engine::Mathf::Clamp01(Engine::Time::Delta() * NavAgentRotationSpeed)));
}

void AIActor::TurnToward(const Engine::Vector3& point) {
    Engine::Transform* own = GetTransform();
    Engine::Vector3 direction = DirectionTo(own->Position(), point);
    // Height is dropped so that the body turns about the vertical and does not tilt. A point
    // straight above or below leaves almost nothing, and the next line then keeps the rotation.
    direction.y = 0.0f;
    if (direction.SqrMagnitude() < 1e-10f) return;
    const Engine::Quaternion goal = Engine::Quaternion::LookRotation(direction);
    own->SetRotation(Engine::Quaternion::Lerp(
        own->Rotation(), goal, Engine::Mathf::Clamp01(Engine::Time::Delta() * NavAgentRotationSpeed)));
}

// Picks the enemy to hunt at random among the living, unmarked ones, regardless of distance or
// sight. It sets pursuitTarget, not target, so it does not by itself start the shooting.
void AIActor::PursuitNewTarget() {
    std::vector<Actor*> candidates;
    for (Actor* actor : Objects<Actor>::GetList()) {
        if (actor == nullptr || actor->IsMarked() || actor->IsDead() || !IsEnemy(*actor)) continue;
        candidates.push_back(actor);
    }
    if (candidates.empty()) {
        // The flag must be cleared before the call: StartPatrolling calls back into this method
        // while it is set, and with no candidates the two would call each other without end.
        isForcedPursuit = false;
        StartPatrolling();
        return;
    }
    pursuitTarget = Engine::Ref<Actor>(Extensions::GetRandom(candidates));
}

// ---- Pursuit -----------------------------------------------------------------------------------------

void AIActor::UpdatePursuit() {
    // Each pass either ends the step or switches to another detected enemy; there are at most as many
    // switches as registered bodies.
    const std::size_t passes = Objects<Actor>::GetList().size() + 1;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        const Engine::NavMeshAgent* agent = navAgent.Get();
        // StartPatrolling sets isPatrolling, which ends later calls here. The agent is checked on
        // each pass because the steps below give it orders.
        if (isPatrolling || !Owner()->IsActiveInTree() || agent == nullptr || !agent->IsEnabled()) return;
        Actor* current = target.IsAlive() ? target.Get() : nullptr;
        // An object that is gone and a body that is dead are separate cases, since a dead body can
        // still have its object. Both drop the target and return to patrol.
        if (current == nullptr) {
            target.Reset();
            StartPatrolling();
            return;
        }
        if (current->IsDead()) {
            target.Reset();
            StartPatrolling();
            return;
        }
        // Line of sight alone decides whether to stop and turn; the facing test comes after it. A
        // bot attacked from behind thus first turns round and fires once the target is within its
        // view angle.
        if (IsActorInSight(*current)) {
            // Its own position as destination makes the bot stand still while it aims.
            SetDestination(GetTransform()->Position());
            TurnToward(current->GetTransform()->Position());
            pursuitTimer = 0.0f;
            if (IsActorInSightRange(*current)) {
                if (Engine::Animator* animator = animationController.Get())
                    animator->SetBool(kIsFiringId, true);
                // canFire holds back the shot but not the firing animation, which stays on between
                // shots.
                if (canFire) {
                    if (Engine::ParticleSystem* flash = muzzleFlash.Get()) flash->Play();
                    PlayShotSound();
                    Fire(*current);
                    // The cooldown starts after the shot. The target is not touched again after
                    // Fire, whose damage may have removed its body.
                    Engine::StartRoutine(this, ReleaseFire());
                }
            }
            return;
        }
        // With the current target hidden, another detected enemy takes over and is handled by the
        // next pass in this frame. Chasing the hidden one is the last choice.
        Actor* other = DetectEnemyInVision();
        if (other != nullptr && other != current) {
            target = Engine::Ref<Actor>(other);
            isPatrolling = false;
            continue;
        }
        SetDestination(current->GetTransform()->Position());
        // The count grows on steps without sight of the target and returns to zero when the target
        // is seen. Until the limit is passed, the bot follows the target's actual position.
        pursuitTimer += Engine::Time::Delta();
        if (pursuitTimer <= profile.PursuitTime()) return;
        target.Reset();
        StartPatrolling();
        return;
    }
}

// Takes on a target at once, without the time an enemy must stay visible during patrol.
void AIActor::Pursuit(Actor* newTarget) {
    target = Engine::Ref<Actor>(newTarget);
    isPatrolling = false;
    UpdatePursuit();
}

// ---- Perception --------------------------------------------------------------------------------------

Actor* AIActor::DetectEnemyInVision() {
    const Engine::Vector3 own = GetTransform()->Position();
    // Each enemy's distance is measured once; the nearest is looked at first.
    std::vector<std::pair<float, Actor*>> candidates;
    for (Actor* actor : Objects<Actor>::GetList()) {
        if (actor == nullptr || actor->IsMarked() || actor->IsDead() || !IsEnemy(*actor)) continue;
        candidates.emplace_back(Engine::Vector3::Distance(own, actor->GetTransform()->Position()), actor);
    }
    // The stable sort keeps list order for equal distances, so ties do not depend on the sorting
    // algorithm.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, candidate] : candidates) {
        // The cheap distance and angle tests stand in front of the ray queries, which then run
        // just for enemies within range and in view.
        if (distance <= profile.DetectRange() && IsActorInSightRange(*candidate) &&
            IsActorInSight(*candidate))
            return candidate;
    }
    return nullptr;
}

bool AIActor::IsActorInDetectionRange(const Actor& actor) const {
    return Engine::Vector3::Distance(GetTransform()->Position(), actor.GetTransform()->Position()) <=
           profile.DetectRange();
}

// Tests the view angle, not a distance. The direction is flattened after being normalised, so a
// height difference lowers the result: a target 3 m ahead and 4 m up gives 0.6 for a level bot
// instead of 1.
bool AIActor::IsActorInSightRange(const Actor& actor) const {
    const Engine::Transform* own = GetTransform();
    Engine::Vector3 direction = DirectionTo(own->Position(), actor.GetTransform()->Position());
    direction.y = 0.0f;
    const AIParameters* parameters = Global::AIParameters();
    // The threshold is a cosine. The fallback of 0.1 admits about 84 degrees to either side of
    // forward at equal height.
    const float cosine = parameters != nullptr ? parameters->SightRange() : 0.1f;
    return Engine::Vector3::Dot(direction, own->Forward()) > cosine;
}

bool AIActor::IsActorInSight(Actor& actor) const {
    // Without a view point of its own, the bot looks from its transform position.
    const Engine::Transform* eye = viewPoint.Get() != nullptr ? viewPoint.Get() : GetTransform();
    const Engine::Transform* seen = actor.ViewPoint();
    if (seen == nullptr) return false;
    const Engine::Vector3 origin = eye->Position();
    const Engine::Vector3 line = seen->Position() - origin;
    // The hits nearest first: the first without a body blocks; the actor itself, on the other side, is seen.
    auto walk = [&](std::vector<Engine::RaycastHit> hits) -> std::optional<bool> {
        // The walk depends on distance order, because the first hit without a body ends it; the
        // sort makes it independent of the order in which the query returns its hits.
        std::stable_sort(
            hits.begin(), hits.end(),
            [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) { return a.distance < b.distance; });
        for (const Engine::RaycastHit& hit : hits) {
            const Actor* found = ActorOf(hit.object);
            // Scenery blocks, but other bodies, allies included, do not: the loop passes over them
            // to what lies behind.
            if (found == nullptr) return false;
            if (found == &actor && found->TeamID() != TeamID()) return true;
        }
        // No answer yet, as opposed to a definite no: neither an obstacle nor the actor was among
        // these hits. The caller then tries the longer ray.
        return std::nullopt;
    };
    // Almost always decided before the view point, so the unbounded ray is walked only when it is not.
    if (std::optional<bool> near =
            walk(Engine::Physics::RaycastAllNearerThan(origin, line, line.Magnitude() + kSightLineMargin)))
        return *near;
    // A ray that meets neither an obstacle nor the actor counts as not seen.
    return walk(Engine::Physics::RaycastAll(origin, line)).value_or(false);
}

// ---- Firing ------------------------------------------------------------------------------------------

namespace {
// One counter for all bots in the process. Fire raises it before the hit roll, so misses count
// too.
long long shotCount = 0;
}  // namespace

long long AIActor::ShotCount() {
    return shotCount;
}

void AIActor::Fire(Actor& victim) {
    ++shotCount;
    // A victim without an AI is treated as a player, which selects separate accuracy and damage
    // settings.
    const bool atPlayer = victim.AI() == nullptr;
    const float chance = atPlayer ? profile.Accuracy() : profile.AccuracyToAI();
    // With an accuracy of 0.3, a draw of 0.25 hits and a draw of 0.3 misses.
    if (Engine::Random::Value01() < chance) {
        const Engine::Vector2 range = atPlayer ? profile.Damage() : profile.DamageToAI();
        // A range of (8, 12) with a draw of 10 and a multiplier of 1.5 deals 15.
        const float damage = Engine::Random::Range(range.x, range.y) * damageMultiplier;
        // The reference is taken before the damage because a kill may remove the body. The
        // explosion reads the victim's position and must be skipped then.
        const Engine::Ref<Actor> hit(&victim);
        ApplyDamage(victim, damage);
        if (hit.IsAlive()) TryExplodeBullet(victim, damage);
    }
}

Engine::Routine AIActor::ReleaseFire() {
    canFire = false;
    const AIParameters* parameters = Global::AIParameters();
    // canFire stays false for this wait, which sets the interval between shots; 0.1 s applies
    // without parameters.
    co_await Engine::Wait::Seconds(parameters != nullptr ? parameters->FireRate() : 0.1f);
    canFire = true;
}

void AIActor::ApplyDamage(Actor& victim, float damage) {
    IDamageable* health = victim.GetHealthSystem();
    if (health == nullptr) return;
    health->Damage(damage, Self());
    // The confirmed flag makes a death count once: a later hit on the same dead body finds it set
    // and adds no kill. It is set even when there is no slot to credit.
    if (health->IsDead() && !health->DeadConfirmed()) {
        if (ActorManager* slot = actorManager.Get()) slot->AddKill();
        health->SetDeadConfirmed(true);
    }
}

void AIActor::TryExplodeBullet(Actor& victim, float damage) {
    const Cards::CardConfig* card = nullptr;
    if (!Global::CardsManager().IsCardActive(OwnTeam(), ECardType::ExplosiveBullets, card) || card == nullptr)
        return;
    // A player's explosion sits at the body's position. For a bot it is scattered around the view
    // point: an eye at (2, 1.6, 5) gives x within 0.175 of 2, z within 0.175 of 5 and a height
    // from 1.1 to 1.6.
    Engine::Vector3 point = victim.GetTransform()->Position();
    if (victim.AI() != nullptr) {
        const Engine::Vector3 eye = victim.ViewPoint()->Position();
        const Engine::Vector3 r = Engine::Random::InsideUnitSphere();
        point = Engine::Vector3(eye.x + 0.175f * r.x, Engine::Random::Range(eye.y - 0.5f, eye.y),
                                eye.z + 0.175f * r.z);
    }
    const GeneralParameters* general = Global::GeneralParameters();
    // The card's value scales the damage of the shot that hit: 0.5 with 20 damage gives an
    // explosion of 10.
    ExplosionHelper::Explode(general != nullptr ? general->BulletExplosionVFX() : nullptr, point, &victim,
                             Self(), card->Value() * damage);
}

// Plays each shot on its own copy of the source, so a new shot does not cut off one still
// sounding. FreeShotSoundCopy leaves the chosen copy at the end of the list, which is why back()
// refers to it below.
void AIActor::PlayShotSound() {
    const Audio::AudioManager* audio = Global::AudioManager();
    if (audio == nullptr || !audio->IsSoundsEnabled()) return;
    const Engine::AudioSource* source = shotSound.Get();
    const Audio::AudioConfig* config = shotSounds.Item();
    if (source == nullptr || config == nullptr || config->SoundList().empty()) return;
    Engine::SceneObject* copy = FreeShotSoundCopy(*source);
    if (copy == nullptr) return;
    copy->SetActive(true);
    Engine::AudioSource* played = copy->GetComponent<Engine::AudioSource>();
    const std::shared_ptr<Engine::AudioClip> clip = Extensions::GetRandom(config->SoundList());
    if (played == nullptr || clip == nullptr) {
        // Nothing will sound, so the copy is marked quiet at once; otherwise it would be held as
        // in use.
        copy->SetActive(false);
        shotSoundCopies.back().quietFrame = Engine::World::Get().GetClock().frame;
        return;
    }
    played->SetClip(clip);
    // A RandomPitch of 0.1 gives a pitch between 0.9 and 1.1.
    played->SetPitch(1.0f + Engine::Random::Range(-config->RandomPitch(), config->RandomPitch()));
    played->SetVolume(config->Volume());
    played->Play();
    // The same sum the world makes for a destroy delayed by the clip's length.
    shotSoundCopies.back().due = Engine::World::Get().GetClock().time + clip->Length();
}

Engine::SceneObject* AIActor::FreeShotSoundCopy(const Engine::AudioSource& source) {
    const long long frame = Engine::World::Get().GetClock().frame;
    // Copies whose objects were destroyed elsewhere leave the list first, so the search below
    // meets living ones.
    std::erase_if(shotSoundCopies, [](const ShotSoundCopy& c) { return !c.object.IsAlive(); });
    for (std::size_t i = 0; i < shotSoundCopies.size(); ++i) {
        // A negative quietFrame means the copy is in use. One silenced in frame 100 can be taken
        // again from frame 102 on.
        if (shotSoundCopies[i].quietFrame < 0 || frame < shotSoundCopies[i].quietFrame + 2) continue;
        // The copy in use goes last, where PlayShotSound finds it.
        ShotSoundCopy reused = std::move(shotSoundCopies[i]);
        shotSoundCopies.erase(shotSoundCopies.begin() + static_cast<std::ptrdiff_t>(i));
        reused.quietFrame = -1;
        shotSoundCopies.push_back(std::move(reused));
        return shotSoundCopies.back().object.Get();
    }
    Engine::SceneObject* made = Engine::Instantiate(source.Owner(), source.Owner()->Parent());
    if (made == nullptr) return nullptr;
    // The copy enters the list as in use. Its due time of 0 is a placeholder that PlayShotSound
    // replaces once the clip is known.
    shotSoundCopies.push_back({Engine::Ref<Engine::SceneObject>(made), 0.0, -1});
    return made;
}

// Retires copies whose clip has run out. They are deactivated and stamped with the frame rather
// than destroyed, so FreeShotSoundCopy can hand them out again.
void AIActor::OnEndOfFrame() {
    const Engine::Clock& clock = Engine::World::Get().GetClock();
    for (ShotSoundCopy& c : shotSoundCopies) {
        Engine::SceneObject* copy = c.object.Get();
        if (copy == nullptr || c.quietFrame >= 0 || clock.time < c.due) continue;
        copy->SetActive(false);
        c.quietFrame = clock.frame;
    }
}

void AIActor::OnDisable() {
    // Shots still sounding end when they would have anyway; the copies are not played again.
    const double now = Engine::World::Get().GetClock().time;
    for (const ShotSoundCopy& c : shotSoundCopies) {
        Engine::SceneObject* copy = c.object.Get();
        if (copy == nullptr) continue;
        // Silent or finished copies go at once; the others get their remaining time. With due at
        // 12.5 and the clock at 12.0, the copy is destroyed after 0.5 s.
        if (c.quietFrame >= 0 || c.due <= now) {
            Engine::Destroy(copy);
        } else {
            Engine::Destroy(copy, static_cast<float>(c.due - now));
        }
    }
    // The delayed destroy owns the copies now. An emptied list keeps them from being reused, and
    // the next shot builds a new one.
    shotSoundCopies.clear();
}

// ---- Reactions ---------------------------------------------------------------------------------------

void AIActor::ReactToDamage(Actor* damageSource) {
    // Hits from the bot's own team, hits without a source and hits on a dead bot cause no
    // reaction. The damage itself is not affected here.
    if (IsDeadSelf() || damageSource == nullptr || damageSource->TeamID() == TeamID()) return;
    TryApplyBerserk();
    TrySlowdown();
    PursuitWithDelay(damageSource);
}

void AIActor::TryApplyBerserk() {
    const Cards::CardConfig* card = nullptr;
    if (!Global::CardsManager().IsCardActive(OwnTeam(), ECardType::Berserk, card) || card == nullptr) return;
    // A hit during the effect restarts its time without multiplying again. At speed 4 and value
    // 1.5 the first hit gives 6, and a second keeps 6 instead of 9.
    if (berserkRoutine.IsRunning()) {
        berserkRoutine.Stop();
    } else {
        MultiplySpeed(card->Value());
    }
    berserkRoutine = Engine::StartRoutine(this, BerserkRoutine(card->Value(), card->Duration()));
}

Engine::Routine AIActor::BerserkRoutine(float value, float duration) {
    co_await Engine::Wait::Seconds(duration);
    // The handle is emptied as the speed is restored, so the next hit counts as a fresh start and
    // multiplies again.
    berserkRoutine = {};
    // Dividing the factor out, instead of restoring a saved speed, keeps changes made meanwhile: 4
    // becomes 6 with 1.5, a card's 0.5 makes it 3, and the end gives 2, which is 4 times 0.5. A
    // factor of 0 has no inverse.
    if (value != 0.0f) MultiplySpeed(1.0f / value);
}

void AIActor::TrySlowdown() {
    const Cards::CardConfig* card = nullptr;
    // The card belongs to the opposing team, whose bullets slow this bot; Berserk above looks at
    // the bot's own team.
    if (!Global::CardsManager().IsCardActive(OtherTeam(), ECardType::IceBullets, card) || card == nullptr)
        return;
    if (slowdownRoutine.IsRunning()) {
        // As with Berserk, a repeated hit renews the time alone; speed and tint are already
        // applied.
        slowdownRoutine.Stop();
    } else {
        MultiplySpeed(card->Value());
        EnableSlowdownVisual();
    }
    slowdownRoutine = Engine::StartRoutine(this, SlowdownRoutine(card->Value(), card->Duration()));
}

Engine::Routine AIActor::SlowdownRoutine(float value, float duration) {
    co_await Engine::Wait::Seconds(duration);
    slowdownRoutine = {};
    if (value != 0.0f) MultiplySpeed(1.0f / value);
    DisableSlowdownVisual();
}

void AIActor::EnableSlowdownVisual() {
    Engine::Renderer* look = currentSkin.Get();
    if (look == nullptr) return;
    for (int i = 0; i < look->MaterialCount(); ++i) {
        Engine::MaterialPropertyBlock block;
        // The slot's existing block is read first so that other overrides in it survive. Tinting
        // through the block leaves the shared material, and the bots that use it, unchanged.
        look->GetPropertyBlock(block, i);
        block.SetColor("_BaseColor", kSlowdownColor);
        look->SetPropertyBlock(block, i);
    }
}

void AIActor::DisableSlowdownVisual() {
    Engine::Renderer* look = currentSkin.Get();
    if (look == nullptr) return;
    // Bounded by both counts, since the renderer's materials may have changed after the colours
    // were saved in OnFirstFrame.
    for (int i = 0; i < look->MaterialCount() && i < static_cast<int>(initialSkinColors.size()); ++i) {
        Engine::MaterialPropertyBlock block;
        look->GetPropertyBlock(block, i);
        block.SetColor("_BaseColor", initialSkinColors[static_cast<std::size_t>(i)]);
        look->SetPropertyBlock(block, i);
    }
}

void AIActor::PursuitWithDelay(Actor* damageSource) {
    // A bot already facing a visible living target does not let a hit distract it.
    if (IsTargetEngaged()) return;
    lastDamageDealer = Engine::Ref<Actor>(damageSource);
    // Further hits during the wait change the remembered dealer but do not extend the time. Hit by
    // one enemy at 0 s and another at 0.3 s, with a delay of 0.5 s, the bot turns on the second at
    // 0.5 s.
    if (pursuitWithDelayRoutine.IsRunning()) return;
    pursuitWithDelayRoutine = Engine::StartRoutine(this, ReactOnDamageWithDelay());
}

Engine::Routine AIActor::ReactOnDamageWithDelay() {
    co_await Engine::Wait::Seconds(profile.DamageTimeToPursuit());
    // Checked again because the bot may have found a target of its own during the wait.
    if (!IsTargetEngaged()) {
        // A dealer whose body is gone since reads empty: the pursuit step then returns to patrol.
        target = lastDamageDealer.IsAlive() ? lastDamageDealer : Engine::Ref<Actor>();
        isPatrolling = false;
        UpdatePursuit();
    }
    pursuitWithDelayRoutine = {};
}

// A player's death sends the bot hunting, and so does its own team 1 shrinking to the last-stand
// size. Forced pursuit steers the patrol, so a bot in a fight keeps its current target as long as
// there are enemies to choose from.
void AIActor::OnActorDeath(Actor* actor) {
    if (actor == nullptr) return;
    const AIParameters* parameters = Global::AIParameters();
    if (actor->IsPlayerMember()) {
        isForcedPursuit = true;
        isPlayerDead = true;
        if (TeamID() == 1 && parameters != nullptr &&
            Engine::Random::Value01() < parameters->EnemyDamageBonusChance()) {
            // The bonus replaces the multiplier, so repeated player deaths do not stack it.
            damageMultiplier = parameters->EnemyDamageBonusMultiplier();
        }
        PursuitNewTarget();
    }
    if (!isForcedPursuit && TeamID() == 1) {
        int living = 0;
        for (const Actor* body : Objects<Actor>::GetList()) {
            if (body != nullptr && !body->IsMarked() && !body->IsDead() && body->TeamID() == TeamID())
                ++living;
        }
        // The count includes this bot while it lives. With a limit of 2, three living members
        // change nothing and two start the hunt.
        if (living <= kLastStandMembers) {
            isForcedPursuit = true;
            PursuitNewTarget();
        }
    }
}

void AIActor::OnRoundStarted() {
    canMove = true;
}

void AIActor::OnCardActivated(EMatchMemberTeam team, const Cards::CardConfig* card) {
    if (card == nullptr) return;
    // Helpful cards apply when the activating team is the bot's own, harmful ones when it is not.
    const bool own = team == OwnTeam();
    const float v = card->Value();
    switch (card->Type()) {
        case ECardType::BigHeads:
            // The factor applies to the current scale, so activations add up: 1.5 twice gives
            // 2.25.
            if (!own && head.Get() != nullptr) head->SetLocalScale(head->LocalScale() * v);
            break;
        case ECardType::SmallHeads:
            if (own && head.Get() != nullptr) head->SetLocalScale(head->LocalScale() * v);
            break;
        case ECardType::Shackles:
            // Unlike Berserk and the slowdown, no routine here takes the Shackles or Speed factor
            // back.
            if (!own) MultiplySpeed(v);
            break;
        case ECardType::Speed:
            if (own) MultiplySpeed(v);
            break;
        case ECardType::Damage:
            if (!own || targetGunMaterial == nullptr) break;
            for (Engine::MeshRenderer* renderer :
                 Owner()->GetComponentsInChildren<Engine::MeshRenderer>(false)) {
                // Compares material identity, so renderers with a different material, such as the
                // body's other parts, stay as they are.
                if (renderer->SharedMaterial() == targetGunMaterial)
                    renderer->SetSharedMaterial(goldGunMaterial);
            }
            break;
        case ECardType::XRayVision:
            // Team1 is the team with ID 0, so its card outlines the bots of team 1.
            if (team == EMatchMemberTeam::Team1 && TeamID() == 1) SetOutline(true);
            break;
        // Berserk, IceBullets and ExplosiveBullets land here because they are looked up when a hit
        // happens, not on activation.
        default:
            break;
    }
}

void AIActor::OnDeath() {
    if (Animations::AnimatorIK* hands = animatorIK.Get()) Engine::Destroy(hands);
    if (Engine::SceneObject* weapon = weaponObject.Get()) weapon->SetActive(false);
    if (Engine::NavMeshAgent* agent = navAgent.Get()) {
        // The agent is stopped while still enabled, then switched off; SetDestination and
        // UpdatePursuit return early from then on.
        agent->SetStopped(true);
        agent->SetEnabled(false);
    }
    SetOutline(false);
    berserkRoutine.Stop();
    // A reaction still waiting would turn a dead bot on its attacker.
    pursuitWithDelayRoutine.Stop();
    // Announced last, so listeners find the weapon hidden, the agent off and the outline cleared.
    Death.Invoke();
}

// ---- Helpers -----------------------------------------------------------------------------------------

int AIActor::TeamID() const {
    const ActorManager* slot = actorManager.Get();
    // Without a slot the result is -1, which matches neither team's ID.
    return slot != nullptr ? slot->TeamID() : -1;
}

EMatchMemberTeam AIActor::OwnTeam() const {
    // An ID other than 0 maps to Team2, including the -1 of a bot without a slot; OtherTeam
    // mirrors this.
    return TeamID() == 0 ? EMatchMemberTeam::Team1 : EMatchMemberTeam::Team2;
}

EMatchMemberTeam AIActor::OtherTeam() const {
    return TeamID() == 0 ? EMatchMemberTeam::Team2 : EMatchMemberTeam::Team1;
}

bool AIActor::IsEnemy(const Actor& actor) const {
    return actor.TeamID() != TeamID();
}

bool AIActor::IsTargetEngaged() {
    Actor* current = target.IsAlive() ? target.Get() : nullptr;
    // Distance is not part of the test: a target beyond the detection range still counts as
    // engaged while it is faced and visible.
    return current != nullptr && !current->IsDead() && IsActorInSightRange(*current) &&
           IsActorInSight(*current);
}

Actor* AIActor::Self() const {
    const ActorManager* slot = actorManager.Get();
    Actor* body = slot != nullptr ? slot->GetActor() : nullptr;
    // The slot's body is preferred as the source of damage; the Actor on the owner stands in when
    // the slot is missing or has none.
    return body != nullptr ? body : Owner()->GetComponent<Actor>();
}

bool AIActor::IsDeadSelf() const {
    const Quenra::Vexhold::HealthSystem* health = healthSystem.Get();
    // A bot without a health system counts as alive.
    return health != nullptr && health->GetHealth() <= 0.0f;
}

void AIActor::MultiplySpeed(float factor) {
    // Changes the speed in place, so factors combine in whatever order they arrive and can be
    // undone by their reciprocal.
    if (Engine::NavMeshAgent* agent = navAgent.Get()) agent->speed *= factor;
}

void AIActor::SetOutline(bool on) {
    if (Engine::Outline* outline = Owner()->GetComponentInChildren<Engine::Outline>(true))
        outline->SetEnabled(on);
}

}  // namespace Morvent::AI

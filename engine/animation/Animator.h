#pragma once
// An animator: runs an animator controller's state machine on its scene object, samples the clips of
// its current states onto the object and its children, fires animation events and runs the hand IK
// pass. The AnimationSystem advances every enabled animator on an active object at frame step 7, after
// the tweens, in enabling order.
//
// Behaviour (tests hold it to these):
// - Without a controller every call is a no-op. A disabled animator does not advance or fire, but takes
//   parameter writes and state requests.
// - Enabling the animator, or activating its object, restarts every layer's default state at time 0 with
//   the default parameter values.
// - Play(state): switches at once to the state at time 0, unless it is already current (no restart).
//   Play(state, layer, normalizedTime) always restarts it there. CrossFade blends over `seconds` into the
//   state from `startTime`; its destination is current at once (IsInState reads it), the source only
//   keeps blend weight until the fade ends. A transition does the same.
// - Requests take effect in the call; the pose is written at the next advance, or at once by Update(0),
//   which also applies transitions and fires no events.
// - Each advance: the current state's time moves by delta x state speed x speed parameter x animator
//   speed (negative products count as 0); its events in the time passed fire; then the first transition
//   that passes (any-state ones first, then the state's own, in authored order) enters its destination,
//   consuming the triggers it tested. One transition per layer per advance.
// - An event at state time t fires in the advance that moves the state from below t to t or beyond (the
//   first advance of a state includes its start, so t = 0 fires then); looping states fire again each
//   loop; only the current state fires, and a state left (by an event's handler too) fires nothing more.
// - Events call the operation of their name on every component of the object, in component order,
//   enabled or not; a component marked for destruction is skipped. An event nobody receives logs one
//   warning per name.
// - A non-looping state holds its last pose; its normalised time keeps growing (exit times use it).
// - Triggers stay set until a transition that tests them is taken, or ResetTrigger / SetBool(false).
// - Unknown parameter or state names log one warning per name and are ignored.
// - Curves on the object itself are applied as plain local values (there is no root motion).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Asset.h"

namespace Engine {

class Transform;
struct AnimatorRuntime;

enum class IKGoal { LeftHand = 0, RightHand = 1 };

// One hand goal: where the IK solver should pull the hand, and how strongly (0..1).
struct IKGoalState {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

// Implemented by components that set IK goals: called once per layer in every advance, after the states
// were evaluated and the pose written, with the goals reset to weight 0.
class IAnimatorIKReceiver {
public:
    virtual ~IAnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layer) = 0;
    // True for a receiver whose OnAnimatorIK reads no pose but the world poses of the transforms it adds
    // to `sources` (empty entries are fine) and writes no transform. While those transforms lie outside
    // the arms the last solve turned, the animator lets the receiver run with that solve still in place,
    // and keeps it when the goals and the arms are as they were. The default makes no such promise: the
    // arms are put back to the frame's own pose before the receiver runs.
    virtual bool ReadsGoalsOnlyFrom(std::vector<const Transform*>& /*sources*/) const { return false; }
};

struct HumanBoneMapping {
    HumanBone bone = HumanBone::Hips;
    std::string path;  // child path from the animator's object, "" for the object itself

    template <class V>
    void Fields(V& v) {
        v("bone", bone);
        v("path", path);
    }
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // Our own stable 32-bit hash of a parameter or state name (the same in every build and run).
    static constexpr std::uint32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    // ---- Authored ----------------------------------------------------------------------------------
    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        bool on = IsEnabled();
        v("enabled", on);
        if (on != IsEnabled()) SetEnabled(on);
        v("speed", speed);
        v("unscaledTime", unscaledTime);
        v("bones", bones);
    }

    const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
    // Replaces the controller: parameters and states start over from its defaults.
    void SetController(std::shared_ptr<AnimatorController> value);
    // Multiplies every state's speed (>= 0).
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    bool UsesUnscaledTime() const { return unscaledTime; }
    void SetUnscaledTime(bool value) { unscaledTime = value; }

    // ---- Parameters --------------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::uint32_t id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::uint32_t id) const;
    void SetInt(std::string_view name, int value);
    void SetInt(std::uint32_t id, int value);
    int GetInt(std::string_view name) const;
    int GetInt(std::uint32_t id) const;
    // Also sets (true) or clears (false) a trigger.
    void SetBool(std::string_view name, bool value);
    void SetBool(std::uint32_t id, bool value);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(std::uint32_t id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(std::uint32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::uint32_t id);

    // ---- States ------------------------------------------------------------------------------------
    // layer < 0: the first layer that has the state.
    void Play(std::string_view state, int layer = -1);
    void Play(std::string_view state, int layer, float normalizedTime);
    void CrossFade(std::string_view state, float seconds, int layer = -1, float startTime = 0);
    // Advances by `seconds` now, as the frame step would (0: apply and sample only, no events).
    void Update(float seconds);
    // Back to the default states at time 0 with default parameters; curve targets and bones are looked up
    // again (after the hierarchy changed).
    void Rebind();

    int LayerCount() const;
    bool IsInState(std::string_view state, int layer = 0) const;
    bool IsInState(std::uint32_t stateHash, int layer = 0) const;
    // 0 when the layer has no state (or there is no controller).
    std::uint32_t CurrentStateHash(int layer = 0) const;
    // "" when the layer has no state.
    const std::string& CurrentStateName(int layer = 0) const;
    // Time in the current state over its length (1 = one play; keeps growing past the end).
    float CurrentNormalizedTime(int layer = 0) const;
    // A cross-fade into the current state is still blending.
    bool IsInTransition(int layer = 0) const;

    // ---- Bones and IK ------------------------------------------------------------------------------
    // The transform the bone map names for `bone`, or nullptr when unmapped or not found.
    Transform* GetBoneTransform(HumanBone bone);
    // Hand goals of the IK pass in progress (reset to weight 0 at the start of each layer's pass).
    void SetIKPosition(IKGoal goal, const Vector3& position);
    void SetIKRotation(IKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    const IKGoalState& GetIKGoal(IKGoal goal) const;
    // The goals as the last pass of `layer` left them. After every layer's pass each hand with a weight is
    // solved once (TwoBoneIK.h) on the bones the map names (upper arm, forearm, hand), with the goal of
    // the last layer that weighted it; a hand whose three bones are not mapped as a chain is left alone.
    // The solve overlays the frame's pose: the next advance puts those bones back before anything could
    // read them (an event, a curve on them, a receiver) and solves again. When nothing read them, the
    // goals are the same and nothing moved the arms since, the solve already in place is exactly what a
    // new one would give, so it stays.
    const IKGoalState& RecordedIKGoal(IKGoal goal, int layer = 0) const;

    // Called by the AnimationSystem at step 7.
    void FrameAdvance(float delta, float unscaledDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AnimatorRuntime;

    // Runtime for the current controller, rebuilt when it changed; nullptr without a controller.
    AnimatorRuntime* Runtime() const;
    void Advance(float seconds, bool automatic);
    void SolveHandIK(const std::array<IKGoalState, 2>& goals);

    // Authored.
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;
    std::vector<HumanBoneMapping> bones;

    // Runtime (not saved).
    mutable std::shared_ptr<AnimatorRuntime> runtime;  // shared: an advance keeps it while handlers run
    std::array<IKGoalState, 2> ikGoals{};
};

}  // namespace Engine

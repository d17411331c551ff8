// The animator's runtime. Sections: 1. runtime state; 2. parameters; 3. state requests and queries;
// 4. advancing (events, transitions); 5. curve binding and pose sampling; 6. bones and IK; 7. lifecycle.

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/animation/AnimatableProperties.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Engine::Animator)

namespace Engine {

// ---- 1. Runtime state -------------------------------------------------------------------------------

namespace {

// Loops crossed in one advance beyond this many fire their events only for the last ones.
constexpr long long kMaxLoopsPerAdvance = 64;

// All three fields exist for every parameter; the compiled type decides which one counts. A
// trigger lives in `b`, like a bool.
struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
};

// Playback of one layer: the current state and, during a fade, the state being left, each with its
// own clock. Enter starts a state, Advancer::Layer moves the clocks and Sample reads them.
struct LayerRun {
    int state = -1;
    double time = 0;    // seconds in the current state
    bool fresh = true;  // not yet advanced since it was entered: its start time still fires
    // Goes up on each Enter, so an event loop can tell that a handler switched the state, even to
    // the same state again.
    unsigned generation = 0;
    int fadeFrom = -1;  // the state blended out, or -1
    // This clock keeps running during the fade, but the events of the state being left no longer
    // fire.
    double fadeFromTime = 0;
    float fadeDuration = 0;
    float fadeElapsed = 0;
    std::array<IKGoalState, 2> recordedIK{};
};

enum class GroupKind : std::uint8_t { Position, Euler, Scale, Active, Float, Color };

// One written target: a transform vector, an active flag, or a registered component property. Channels
// (x, y, z or r, g, b, a) gather here so each target is written once per sample.
struct Group {
    GroupKind kind = GroupKind::Position;
    Ref<SceneObject> object;
    Ref<Component> component;
    AnimatableProperties::Entry property;
    float values[4] = {0, 0, 0, 0};
    std::uint8_t mask = 0;
    // Euler groups: the last write, from the local rotation it merged into (unused when every axis is
    // animated) and the animated angles, to the rotation it produced and that rotation normalised. The
    // same inputs give the same rotation, so a held pose skips both conversions.
    bool eulerKnown = false;
    std::uint8_t eulerMask = 0;
    float eulerValues[3] = {0, 0, 0};
    Quaternion eulerFrom, eulerTo, eulerStored;
};

// Where one compiled binding delivers its value: curves for localPosition.x and localPosition.y on
// one object get the same group, with channels 0 and 1.
struct Slot {
    int group = -1;  // -1: the curve has no target on this object
    int channel = 0;
};

}  // namespace

struct AnimatorRuntime {
    // Compared with the animator's controller to notice a replacement. Holding it also keeps the
    // source of `compiled` alive while a step is still running.
    std::shared_ptr<AnimatorController> controller;
    const CompiledController* compiled = nullptr;
    std::vector<ParameterValue> parameters;
    std::vector<LayerRun> layers;
    unsigned epoch = 0;  // changes on every reset, so event loops notice one made by a handler

    bool bound = false;
    std::vector<Slot> slots;  // per compiled binding
    std::vector<Group> groups;
    std::vector<float> layerValues, fadeValues, finalValues;
    std::vector<std::uint8_t> layerMask, fadeMask, finalMask;
    std::array<Ref<Transform>, static_cast<std::size_t>(HumanBone::Count)> boneCache;
    // Local rotations of the limb bones as they were before the last hand IK solve, put back at the start
    // of the next advance: the solve is an overlay on each frame's pose, never a drift from the last one.
    std::vector<std::pair<Ref<Transform>, Quaternion>> ikRestore;
    // The upper arm of each limb in ikRestore: the other bones of the limb lie under it.
    std::array<Ref<Transform>, 2> solvedUppers;
    // While restorePending: the objects of the bones in ikRestore and of the solved upper arms (compared,
    // never followed).
    std::array<const SceneObject*, 6> armObjects{};
    std::size_t armCount = 0;
    std::array<const SceneObject*, 2> upperObjects{};
    // The last verdict on a receiver's sources: the same sources and upper arms in the same hierarchy
    // (the epoch grows with every new parent) lie where they lay.
    struct SourcesVerdict {
        bool known = false;
        std::vector<const Transform*> sources;
        std::array<const SceneObject*, 2> uppers{};
        std::uint64_t epoch = 0;
        bool outside = false;
    } verdict;
    std::array<bool, static_cast<std::size_t>(HumanBone::Count)> boneResolved{};
    // The advance in progress has not put the bones of ikRestore back yet (RestorePose does, before
    // anything that could read them).
    bool restorePending = false;
    bool advancing = false;       // an advance is in progress
    bool advancedInside = false;  // a handler ran another advance inside it
    // What the solve standing on the arms was made from: while `valid`, the same goals and bend hint on
    // arms whose pose stamps did not change give that very solve again.
    struct HeldSolve {
        bool valid = false;
        std::array<IKGoalState, 2> goals{};
        Vector3 bendHint;
        std::vector<std::pair<Ref<Transform>, std::uint64_t>> hands;  // each solved hand, its stamp after
    } held;

    // The IK receivers among the owner's components, with their component index, as found at
    // receiversEpoch (adding or removing any component anywhere changes the epoch).
    struct Receiver {
        Component* component;
        IAnimatorIKReceiver* receiver;
        std::size_t index;
    };
    std::vector<Receiver> receivers;
    std::uint64_t receiversEpoch = 0;
    bool receiversFound = false;
    unsigned receiverScans = 0;  // grows with every search
    // The owner's components when the receivers were found, by address and dynamic type: while the list
    // reads the same the receivers are the same, whatever changed elsewhere.
    std::vector<std::pair<const Component*, const std::type_info*>> componentsSeen;
    std::vector<const Transform*> sources;  // scratch for ReadsGoalsOnlyFrom

    std::vector<std::uint32_t> warnedParameters;
    std::vector<std::uint32_t> warnedStates;
    std::vector<std::string> warnedEvents;

    // The animator's runtime as it is now, without rebuilding it.
    static const AnimatorRuntime* Peek(const Animator& animator) { return animator.runtime.get(); }

    // Null for state -1, a layer that plays nothing. The layer index and a state of 0 or more are
    // not checked, so they must be valid.
    const CompiledState* State(int layer, int state) const {
        if (state < 0) return nullptr;
        return &compiled->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    }
};

namespace {

// Puts the bones the last hand solve turned back to their rotations before it, in reverse order (a bone
// may appear twice), so what comes next sees and solves from the frame's own pose.
void RestorePose(AnimatorRuntime& r) {
    r.restorePending = false;
    r.held.valid = false;
    for (auto it = r.ikRestore.rbegin(); it != r.ikRestore.rend(); ++it)
        if (Transform* bone = it->first.Get()) bone->SetLocalRotation(it->second);
    r.ikRestore.clear();
    r.solvedUppers = {};
}

// Nothing moved the solved hands (their bones, the chain above them, their parents) since the held solve.
bool HeldArmsUntouched(const AnimatorRuntime& r) {
    if (!r.held.valid) return false;
    for (const auto& [hand, stamp] : r.held.hands) {
        const Transform* t = hand.Get();
        if (!t || t->PoseStamp() != stamp) return false;
    }
    return true;
}

// Bit for bit: the conversions and the solve tell -0 from 0.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameGoal(const IKGoalState& a, const IKGoalState& b) {
    return SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation) &&
           SameBits(a.positionWeight, b.positionWeight) && SameBits(a.rotationWeight, b.rotationWeight);
}

// True only on the first call for an id, which it then remembers; callers log on true.
bool WarnOnce(std::vector<std::uint32_t>& warned, std::uint32_t id) {
    if (std::find(warned.begin(), warned.end(), id) != warned.end()) return false;
    warned.push_back(id);
    return true;
}

// Starts a state on a layer for defaults, Play, CrossFade and transitions alike; `fade` and
// `startTime` are in seconds. With a fade, the current state becomes the source and keeps its
// time. Entering during a running fade drops the older source, so at most two states blend: in a
// fade from A to B, entering C fades from B alone.
void Enter(AnimatorRuntime& r, int layer, int state, float fade, double startTime) {
    LayerRun& run = r.layers[static_cast<std::size_t>(layer)];
    if (fade > 0 && run.state >= 0) {
        run.fadeFrom = run.state;
        run.fadeFromTime = run.time;
        run.fadeDuration = fade;
        run.fadeElapsed = 0;
    } else {
        run.fadeFrom = -1;
    }
    run.state = state;
    run.time = std::max(startTime, 0.0);
    run.fresh = true;
    ++run.generation;
}

// Puts parameters and layers back to what the controller defines. Curve bindings and cached bones
// stay; Rebind clears those itself.
void ResetToDefaults(AnimatorRuntime& r) {
    const CompiledController& c = *r.compiled;
    r.parameters.assign(c.parameters.size(), ParameterValue{});
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const CompiledParameter& p = c.parameters[i];
        ParameterValue& v = r.parameters[i];
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset, whatever its default says, so no transition is taken before
        // someone sets it.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    }
    // Generations restart here too, so a layer entered once before and once by this reset shows 1
    // both times. The epoch raised below is what tells a running event loop about the reset.
    r.layers.assign(c.layers.size(), LayerRun{});
    for (std::size_t l = 0; l < c.layers.size(); ++l) {
        // A layer without a default state stays at -1 and is skipped, transitions included, until
        // Play or CrossFade names a state on it.
        if (c.layers[l].defaultState >= 0) Enter(r, static_cast<int>(l), c.layers[l].defaultState, 0, 0);
    }
    ++r.epoch;
}

// Counts plays of the state and is not wrapped: 5 seconds in a 2 second state give 2.5. A state
// without length counts as played once, so a non-looping one passes an exit time of up to 1 at
// once.
double NormalizedTime(const CompiledState& state, double time) {
    return state.length > 0 ? time / static_cast<double>(state.length) : 1.0;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Builds the runtime on first use and again once the controller pointer differs, starting from the
// defaults. The result is null without a controller, and it must not be kept across calls that may
// replace the controller.
AnimatorRuntime* Animator::Runtime() const {
    if (!controller) {
        runtime.reset();
        return nullptr;
    }
    if (!runtime || runtime->controller != controller) {
        runtime = std::make_shared<AnimatorRuntime>();
        runtime->controller = controller;
        runtime->compiled = &controller->Compiled();
        ResetToDefaults(*runtime);
    }
    return runtime.get();
}

// Drops the runtime even when the same controller is given again, so parameter values, states and
// bindings are lost. The next call that needs a runtime builds one; an advance in progress notices
// through Running() and stops.
void Animator::SetController(std::shared_ptr<AnimatorController> value) {
    controller = std::move(value);
    runtime.reset();
}

// ---- 2. Parameters ----------------------------------------------------------------------------------

namespace {

// The parameter `id` of kind `type` (Bool also reaches triggers), or nullptr after one warning per id.
ParameterValue* FindParameter(const Animator& animator, AnimatorRuntime* r, std::uint32_t id,
                              std::string_view name, AnimatorParameterType type) {
    if (!r) return nullptr;
    const int index = r->compiled->FindParameter(id);
    // An unknown id borrows the asked type just to give `kind` a value; the index check below
    // still rejects it.
    const auto kind = index >= 0 ? r->compiled->parameters[static_cast<std::size_t>(index)].type : type;
    const bool fits =
        kind == type || (type == AnimatorParameterType::Bool && kind == AnimatorParameterType::Trigger);
    if (index >= 0 && fits) return &r->parameters[static_cast<std::size_t>(index)];
    if (WarnOnce(r->warnedParameters, id)) {
        const std::string label = name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'";
        Log::Warning("Animator on '" + animator.Name() + "': " +
                     (index < 0 ? "no parameter " + label : "parameter " + label + " is of another type") +
                     "; the call is ignored.");
    }
    return nullptr;
}

}  // namespace

// Named overloads hash the name and pass it on for the warning text; id overloads can report only
// the number. There is no conversion between kinds: on a missing or differently typed parameter a
// setter does nothing and a getter returns 0 or false.
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Float))
        p->f = value;
}
void Animator::SetFloat(std::uint32_t id, float value) {
    if (auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(std::uint32_t id) const {
    auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInt(std::string_view name, int value) {
    if (auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Int))
        p->i = value;
}
void Animator::SetInt(std::uint32_t id, int value) {
    if (auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInt(std::string_view name) const {
    auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
int Animator::GetInt(std::uint32_t id) const {
    auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
// Reaches triggers as well, so true acts like SetTrigger and false like ResetTrigger.
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Bool))
        p->b = value;
}
void Animator::SetBool(std::uint32_t id, bool value) {
    if (auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Bool);
    return p && p->b;
}
bool Animator::GetBool(std::uint32_t id) const {
    auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Bool);
    return p && p->b;
}
// The flag stays up until a transition with this trigger among its conditions is taken, or until
// ResetTrigger, SetBool or a reset to defaults clears it. Passing time does not.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Trigger))
        p->b = true;
}
void Animator::SetTrigger(std::uint32_t id) {
    if (auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindParameter(*this, Runtime(), StringToHash(name), name, AnimatorParameterType::Trigger)) {
        p->b = false;
    }
}
void Animator::ResetTrigger(std::uint32_t id) {
    if (auto* p = FindParameter(*this, Runtime(), id, {}, AnimatorParameterType::Trigger)) p->b = false;
}

// ---- 3. State requests and queries ------------------------------------------------------------------

namespace {

// The state `name` on `layer` (< 0: the first layer having it), or -1 after one warning per name.
int ResolveState(const Animator& animator, AnimatorRuntime& r, std::string_view name, int& layer) {
    const std::uint32_t hash = Animator::StringToHash(name);
    int found = -1;
    const int state = r.compiled->FindState(hash, layer, found);
    if (state >= 0) {
        // `layer` goes in and out: a caller that passed -1 gets the layer that has the state and
        // may use it as an index once the result is 0 or more.
        layer = found;
        return state;
    }
    if (WarnOnce(r.warnedStates, hash)) {
        Log::Warning("Animator on '" + animator.Name() + "': no state '" + std::string(name) +
                     (layer >= 0 ? "' on layer " + std::to_string(layer) : "'") +
                     "; the request is ignored.");
    }
    return -1;
}

}  // namespace

// Does nothing when the layer is already in that state, so it can be called every frame without
// restarting it.
void Animator::Play(std::string_view state, int layer) {
    AnimatorRuntime* r = Runtime();
    if (!r) return;
    const int s = ResolveState(*this, *r, state, layer);
    if (s < 0 || r->layers[static_cast<std::size_t>(layer)].state == s) return;
    Enter(*r, layer, s, 0, 0);
}

// Enters even when the state is already current, so this overload restarts it. The time counts in
// plays: 0.5 in a 4 second state starts at 2 seconds, and events up to that point do not fire.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    AnimatorRuntime* r = Runtime();
    if (!r) return;
    const int s = ResolveState(*this, *r, state, layer);
    if (s < 0) return;
    const double length = r->State(layer, s)->length;
    Enter(*r, layer, s, 0, static_cast<double>(std::max(normalizedTime, 0.0f)) * length);
}

// `startTime` is in seconds, unlike the normalised time of Play. A duration of zero or less
// switches at once, and fading to the current state blends it with itself at its old time.
void Animator::CrossFade(std::string_view state, float seconds, int layer, float startTime) {
    AnimatorRuntime* r = Runtime();
    if (!r) return;
    const int s = ResolveState(*this, *r, state, layer);
    if (s < 0) return;
    Enter(*r, layer, s, std::max(seconds, 0.0f), startTime);
}

// Advances by hand, also while the animator is disabled; the false tells Running() not to ask for
// that. Zero seconds move no clock but still check transitions, write the pose and run the IK
// pass.
void Animator::Update(float seconds) {
    if (IsMarked()) return;
    Advance(std::max(seconds, 0.0f), false);
}

void Animator::Rebind() {
    AnimatorRuntime* r = Runtime();
    if (!r) return;
    r->bound = false;
    r->boneResolved.fill(false);
    r->held.valid = false;
    ResetToDefaults(*r);
}

int Animator::LayerCount() const {
    AnimatorRuntime* r = Runtime();
    return r ? static_cast<int>(r->layers.size()) : 0;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return IsInState(StringToHash(state), layer);
}

bool Animator::IsInState(std::uint32_t stateHash, int layer) const {
    const std::uint32_t current = CurrentStateHash(layer);
    // CurrentStateHash gives 0 when there is no state, so asking for hash 0 must not count as a
    // match.
    return current != 0 && current == stateHash;
}

std::uint32_t Animator::CurrentStateHash(int layer) const {
    AnimatorRuntime* r = Runtime();
    if (!r || layer < 0 || layer >= static_cast<int>(r->layers.size())) return 0;
    const CompiledState* s = r->State(layer, r->layers[static_cast<std::size_t>(layer)].state);
    return s ? s->hash : 0;
}

const std::string& Animator::CurrentStateName(int layer) const {
    // The method returns a reference, so the empty result has to outlive the call.
    static const std::string none;
    AnimatorRuntime* r = Runtime();
    if (!r || layer < 0 || layer >= static_cast<int>(r->layers.size())) return none;
    const CompiledState* s = r->State(layer, r->layers[static_cast<std::size_t>(layer)].state);
    return s ? s->name : none;
}

// Not wrapped for looping states: 2.25 means two finished plays and a quarter of the third.
float Animator::CurrentNormalizedTime(int layer) const {
    AnimatorRuntime* r = Runtime();
    if (!r || layer < 0 || layer >= static_cast<int>(r->layers.size())) return 0;
    const LayerRun& run = r->layers[static_cast<std::size_t>(layer)];
    const CompiledState* s = r->State(layer, run.state);
    return s ? static_cast<float>(NormalizedTime(*s, run.time)) : 0.0f;
}

// The current state is already the new one during a transition; this only tells that the old one
// is still being blended out.
bool Animator::IsInTransition(int layer) const {
    AnimatorRuntime* r = Runtime();
    if (!r || layer < 0 || layer >= static_cast<int>(r->layers.size())) return false;
    return r->layers[static_cast<std::size_t>(layer)].fadeFrom >= 0;
}

// ---- 4. Advancing -----------------------------------------------------------------------------------

namespace {

class Advancer {
public:
    Advancer(Animator& animator, AnimatorRuntime& r, bool automatic)
        : animator(animator), r(r), automatic(automatic), epoch(r.epoch) {}

    // False once a handler stopped this animator (destroyed, disabled, deactivated, reset or replaced).
    // Only code the advance ran (an event handler, a receiver, an active flag or property written) can
    // stop it, so once a look found it running it stays so until more code ran.
    bool Running() const {
        if (!ranCode) return true;
        if (animator.IsMarked() || AnimatorRuntime::Peek(animator) != &r || r.epoch != epoch) return false;
        if (automatic && !animator.IsActiveAndEnabled()) return false;
        ranCode = false;
        return true;
    }
    void RanCode() const { ranCode = true; }

    // The factors multiply: state speed 2, animator speed 0.5 and a parameter of 3 give 3.
    // Negative or non-finite results become 0, so state clocks never run backwards, which the
    // event and exit time checks rely on.
    float StateSpeed(const CompiledState& s) const {
        float speed = s.speed * animator.Speed();
        if (s.speedParameter >= 0) speed *= r.parameters[static_cast<std::size_t>(s.speedParameter)].f;
        return std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
    }

    void Layer(int index, float delta) {
        LayerRun& run = r.layers[static_cast<std::size_t>(index)];
        const CompiledState* state = r.State(index, run.state);
        if (!state) return;
        const unsigned generation = run.generation;
        const double before = run.time;
        const double step = static_cast<double>(delta) * StateSpeed(*state);
        const bool fromStart = run.fresh;
        // The clock moves before the events fire, so a handler that asks for the time sees the end
        // of the step, not the time of its event.
        run.time += step;
        // A zero step leaves `fresh` set, so the events at time 0 wait for the first step that
        // really moves.
        if (step > 0) {
            run.fresh = false;
            FireEvents(index, *state, before, run.time, fromStart, generation);
            // When a handler switched the state, the rest of this step is dropped; the new state
            // first moves in the next advance.
            if (!Running() || run.generation != generation) return;
        }
        if (run.fadeFrom >= 0) {
            const CompiledState* from = r.State(index, run.fadeFrom);
            run.fadeFromTime += static_cast<double>(delta) * StateSpeed(*from);
            // The fade follows the animator's speed alone, not that of the states: at speed 2 a
            // fade of 0.5 seconds takes 0.25.
            run.fadeElapsed += delta * std::max(animator.Speed(), 0.0f);
            if (run.fadeElapsed >= run.fadeDuration) run.fadeFrom = -1;
        }
        // Comes after the events, so a parameter set by a handler can already trigger a transition
        // in this advance.
        Transitions(index, *state, NormalizedTime(*state, before), NormalizedTime(*state, run.time));
    }

private:
    void FireEvents(int index, const CompiledState& state, double from, double to, bool fromStart,
                    unsigned generation) {
        if (state.events.empty()) return;
        // A state entered at its start also fires what sits exactly at time 0; one entered later (Play at a
        // normalised time) fires only what lies after its start.
        auto passed = [&](double at) {
            // Open at the start and closed at the end, so an event on the border of two steps
            // fires once: at 1.0 it fires in the step from 0.9 to 1.0 and not in the one from 1.0
            // to 1.1.
            return (at > from || (fromStart && from <= 0 && at >= 0)) && at <= to;
        };
        const LayerRun& run = r.layers[static_cast<std::size_t>(index)];
        auto stillHere = [&] { return Running() && run.generation == generation; };
        // A looping state without length is handled here too, as the loop code below divides by
        // the length.
        if (!state.loop || state.length <= 0) {
            for (const CompiledEvent& e : state.events) {
                if (!passed(e.time)) continue;
                Dispatch(e);
                if (!stillHere()) return;
            }
            return;
        }
        const double length = state.length;
        const auto last = static_cast<long long>(std::floor(to / length));
        // With length 2, a step from 3 to 6.5 covers loops 1 to 3. An event at 0.5 is then tested
        // at 2.5, 4.5 and 6.5 and fires for the last two. The second bound limits the work of a
        // huge step.
        long long loop =
            std::max(static_cast<long long>(std::floor(from / length)), last - kMaxLoopsPerAdvance);
        for (; loop <= last; ++loop) {
            for (const CompiledEvent& e : state.events) {
                if (!passed(static_cast<double>(loop) * length + e.time)) continue;
                Dispatch(e);
                if (!stillHere()) return;
            }
        }
    }

    void Dispatch(const CompiledEvent& e) {
        if (r.restorePending) RestorePose(r);  // a handler may read the arms
        RanCode();
        OperationArgument argument;
        if (e.intArgument) {
            argument = *e.intArgument;
        } else if (e.floatArgument) {
            argument = *e.floatArgument;
        } else if (e.stringArgument) {
            argument = *e.stringArgument;
        }
        SceneObject* owner = animator.Owner();
        bool received = false;
        // By index: a receiver may add components (they are called too, being in component order).
        for (std::size_t i = 0; i < owner->Components().size(); ++i) {
            Component* c = owner->Components()[i].get();
            if (c->IsMarked()) continue;
            const ComponentType* type = TypeRegistry::Of(*c);
            if (!type) continue;
            auto op = type->operations.find(e.function);
            if (op == type->operations.end()) continue;
            received = true;
            // A receiver without a parameter still hears an event that carries an argument.
            if (!op->second(*c, argument) &&
                (std::holds_alternative<std::monostate>(argument) || !op->second(*c, OperationArgument{}))) {
                Log::Error("Animation event '" + e.function + "' reached " + type->simpleName +
                           ", whose operation takes an argument of another kind.");
            }
            if (animator.IsMarked()) return;  // the rest of this event still reaches the other components
        }
        if (!received &&
            std::find(r.warnedEvents.begin(), r.warnedEvents.end(), e.function) == r.warnedEvents.end()) {
            r.warnedEvents.push_back(e.function);
            Log::Warning(
                "Animation event '" + e.function + "' on '" + animator.Name() +
                "' has no receiver: register an operation of that name on a component of the object.");
        }
    }

    // A transition without conditions passes, which leaves the decision to its exit time. This
    // only reads parameters; triggers are cleared in tryTake once the whole transition has passed,
    // so a failed attempt does not use them up.
    bool ConditionsHold(const CompiledTransition& t) const {
        for (const CompiledCondition& c : t.conditions) {
            const ParameterValue& v = r.parameters[static_cast<std::size_t>(c.parameter)];
            const auto type = r.compiled->parameters[static_cast<std::size_t>(c.parameter)].type;
            // Lets Greater and Less work on int and float parameters alike.
            const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
            bool holds = false;
            switch (c.mode) {
                case ConditionMode::If:
                    holds = v.b;
                    break;
                case ConditionMode::IfNot:
                    holds = !v.b;
                    break;
                case ConditionMode::Greater:
                    holds = number > c.threshold;
                    break;
                case ConditionMode::Less:
                    holds = number < c.threshold;
                    break;
                case ConditionMode::Equals:
                    // Equality reads the int value and rounds the threshold, so a stored 2.9999
                    // still means 3.
                    holds = v.i == static_cast<int>(std::lround(c.threshold));
                    break;
                case ConditionMode::NotEqual:
                    holds = v.i != static_cast<int>(std::lround(c.threshold));
                    break;
            }
            if (!holds) return false;
        }
        return true;
    }

    // Exit time: a non-looping state (or an exit time of a whole play or more) passes once its normalised
    // time reached it; a looping state passes in the advance that crosses it within a loop.
    static bool ExitTimePassed(const CompiledTransition& t, const CompiledState& s, double before,
                               double now) {
        if (!t.hasExitTime) return true;
        const double exit = t.exitTime;
        if (!s.loop || exit >= 1.0) return now >= exit;
        // With exit time 0.75, a step from 0.7 to 0.8 gives 0.75 and passes, while one from 0.8 to
        // 0.9 gives 1.75 and waits for the next loop. A step that begins at exactly 0.75 also
        // gives 1.75, so a crossing does not count twice.
        const double next = std::floor(before - exit) + 1.0 + exit;  // first crossing point after `before`
        return next <= now;
    }

    // Takes at most one transition per layer and advance. Any-state transitions go before the
    // state's own, and within each list the first that passes wins, so the listed order is the
    // priority.
    void Transitions(int index, const CompiledState& state, double before, double now) {
        LayerRun& run = r.layers[static_cast<std::size_t>(index)];
        const CompiledLayer& layer = r.compiled->layers[static_cast<std::size_t>(index)];
        auto tryTake = [&](const CompiledTransition& t, bool anyState) {
            // Otherwise an any-state transition whose conditions stay true would enter its target
            // again in every advance and keep it at its start.
            if (anyState && t.to == run.state && !t.canTransitionToSelf) return false;
            if (!ExitTimePassed(t, state, before, now) || !ConditionsHold(t)) return false;
            // Only the triggers this transition lists are used up. Layers share the parameters and
            // run in order, so a trigger taken on layer 0 is already down for layer 1 in the same
            // advance.
            for (const CompiledCondition& c : t.conditions) {
                if (r.compiled->parameters[static_cast<std::size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger) {
                    r.parameters[static_cast<std::size_t>(c.parameter)].b = false;
                }
            }
            // The new state starts at 0: time that went past the exit point is not carried over.
            Enter(r, index, t.to, t.duration, 0);
            return true;
        };
        for (const CompiledTransition& t : layer.anyStateTransitions) {
            if (tryTake(t, true)) return;
        }
        for (const CompiledTransition& t : state.transitions) {
            if (tryTake(t, false)) return;
        }
    }

    Animator& animator;
    AnimatorRuntime& r;
    bool automatic;
    unsigned epoch;
    mutable bool ranCode = true;  // the first look is a full one
};

}  // namespace

// The entry point for the frame step. Passing true makes the advance stop when a handler disables
// the animator or deactivates its object.
void Animator::FrameAdvance(float delta, float unscaledDelta) {
    Advance(unscaledTime ? unscaledDelta : delta, true);
}

// ---- 5. Curve binding and pose sampling ---------------------------------------------------------------

namespace {

struct PropertyName {
    std::string_view base;
    int channel = -1;  // -1: no ".x" style suffix
};

// Splits off a suffix of exactly one known letter: "color.g" gives "color" and channel 1, while
// "alpha" and "light.size" come back whole with channel -1.
PropertyName SplitProperty(std::string_view property) {
    const std::size_t dot = property.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != property.size()) return {property, -1};
    static constexpr std::string_view kChannels[] = {"xr", "yg", "zb", "wa"};
    const char c = property[dot + 1];
    for (int i = 0; i < 4; ++i) {
        if (kChannels[i].find(c) != std::string_view::npos) return {property.substr(0, dot), i};
    }
    return {property, -1};
}

// Finds the target of each compiled binding once, so that sampling needs no lookup by path or
// name. A binding without a target logs the reason and keeps group -1; the others still work.
class Binder {
public:
    Binder(const Animator& animator, AnimatorRuntime& r) : animator(animator), r(r) {}

    void Run() {
        r.groups.clear();
        r.slots.assign(r.compiled->bindings.size(), Slot{});
        for (std::size_t i = 0; i < r.compiled->bindings.size(); ++i)
            r.slots[i] = Bind(r.compiled->bindings[i]);
        const std::size_t n = r.compiled->bindings.size();
        r.layerValues.assign(n, 0);
        r.fadeValues.assign(n, 0);
        r.finalValues.assign(n, 0);
        r.layerMask.assign(n, 0);
        r.fadeMask.assign(n, 0);
        r.finalMask.assign(n, 0);
        r.bound = true;
    }

private:
    void Skip(const CompiledBinding& b, const std::string& why) {
        Log::Warning("Animator on '" + animator.Name() + "': the curve of " + b.type + " '" + b.property +
                     "' at path '" + b.path + "' " + why + "; it is ignored.");
    }

    // Returns the group of this target, adding it if needed. Registered properties are also told
    // apart by name, because a group has a single setter: two float properties of one component
    // need two groups.
    int GroupFor(GroupKind kind, SceneObject* object, Component* component,
                 const AnimatableProperties::Entry* property) {
        for (std::size_t i = 0; i < r.groups.size(); ++i) {
            const Group& g = r.groups[i];
            if (g.kind != kind || g.object.Get() != object || g.component.Get() != component) continue;
            if (property && g.property.property != property->property) continue;
            return static_cast<int>(i);
        }
        Group g;
        g.kind = kind;
        g.object = object;
        g.component = component;
        if (property) g.property = *property;
        r.groups.push_back(std::move(g));
        return static_cast<int>(r.groups.size() - 1);
    }

    Slot Bind(const CompiledBinding& b) {
        SceneObject* self = animator.Owner();
        SceneObject* target = b.path.empty() ? self : self->FindChild(b.path);
        if (!target) {
            Skip(b, "names no child of the object");
            return {};
        }
        const PropertyName name = SplitProperty(b.property);
        if (b.type == "Transform") {
            GroupKind kind;
            if (name.base == "localPosition") {
                kind = GroupKind::Position;
            } else if (name.base == "localEulerAngles") {
                kind = GroupKind::Euler;
            } else if (name.base == "localScale") {
                kind = GroupKind::Scale;
            } else {
                Skip(b, "is not an animatable transform property");
                return {};
            }
            // Channel 3 (.w or .a) has no place in a vector of three axes.
            if (name.channel < 0 || name.channel > 2) {
                Skip(b, "needs an axis (.x, .y or .z)");
                return {};
            }
            return {GroupFor(kind, target, target->GetTransform(), nullptr), name.channel};
        }
        if (b.type == "SceneObject") {
            if (b.property != "active") {
                Skip(b, "is not an animatable object property (only \"active\")");
                return {};
            }
            return {GroupFor(GroupKind::Active, target, nullptr, nullptr), 0};
        }
        for (const auto& c : target->Components()) {
            if (c->IsMarked()) continue;
            // The whole name is tried first, since a registered float may itself end in a dot and
            // a letter. Only then is the suffix read as a colour channel. The first component that
            // fits takes the curve.
            const AnimatableProperties::Entry* whole = AnimatableProperties::Match(*c, b.type, b.property);
            if (whole && whole->kind == AnimatableProperties::Kind::Float) {
                return {GroupFor(GroupKind::Float, target, c.get(), whole), 0};
            }
            if (name.channel < 0) continue;
            const AnimatableProperties::Entry* colour = AnimatableProperties::Match(*c, b.type, name.base);
            if (colour && colour->kind == AnimatableProperties::Kind::Color) {
                return {GroupFor(GroupKind::Color, target, c.get(), colour), name.channel};
            }
        }
        Skip(b, "finds no component with that registered property");
        return {};
    }

    const Animator& animator;
    AnimatorRuntime& r;
};

// Clip time of a state at `time` seconds: looping wraps, otherwise it holds at the end.
float ClipTime(const CompiledState& state, const CompiledClip& clip, double time) {
    // Without a length there is nothing to divide by, so the clip shows its end.
    if (state.length <= 0) return clip.length;
    // The clip is stretched over the length of the state. At 5 seconds in a 4 second state with a
    // 2 second clip, n is 1.25: looping gives 0.25 and clip time 0.5, otherwise n is held at 1 and
    // the clip at 2.
    double n = time / static_cast<double>(state.length);
    n = state.loop ? n - std::floor(n) : std::min(n, 1.0);
    return static_cast<float>(n * static_cast<double>(clip.length));
}

void SampleState(const AnimatorRuntime& r, const CompiledState* state, double time,
                 std::vector<float>& values, std::vector<std::uint8_t>& mask) {
    std::fill(mask.begin(), mask.end(), 0);
    if (!state || state->clip < 0) return;
    const CompiledClip& clip = r.compiled->clips[static_cast<std::size_t>(state->clip)];
    const float t = ClipTime(*state, clip, time);
    for (const CompiledCurve& c : clip.curves) {
        values[static_cast<std::size_t>(c.binding)] = c.constant ? *c.constant : c.curve.Evaluate(t);
        mask[static_cast<std::size_t>(c.binding)] = 1;
    }
}

void WriteGroup(Group& g) {
    SceneObject* object = g.object.Get();
    if (!object || object->IsMarked() || g.mask == 0) return;
    auto merge = [&g](Vector3 v) {
        float* axes[3] = {&v.x, &v.y, &v.z};
        for (int i = 0; i < 3; ++i) {
            if (g.mask & (1u << i)) *axes[i] = g.values[i];
        }
        return v;
    };
    Transform* transform = object->GetTransform();
    switch (g.kind) {
        case GroupKind::Position:
            transform->SetLocalPosition(merge(transform->LocalPosition()));
            break;
        case GroupKind::Euler: {
            const Quaternion current = transform->LocalRotation();
            bool same =
                g.eulerKnown && g.eulerMask == g.mask && (g.mask == 7 || SameBits(g.eulerFrom, current));
            for (int i = 0; i < 3 && same; ++i)
                same = !(g.mask & (1u << i)) || SameBits(g.values[i], g.eulerValues[i]);
            if (!same) {
                g.eulerKnown = true;
                g.eulerMask = g.mask;
                g.eulerFrom = current;
                std::copy(g.values, g.values + 3, g.eulerValues);
                g.eulerTo = Quaternion::Euler(merge(g.mask == 7 ? Vector3() : current.EulerAngles()));
                g.eulerStored = g.eulerTo.Normalized();
            }
            if (g.eulerStored != current) transform->SetLocalRotation(g.eulerTo);
            break;
        }
        case GroupKind::Scale:
            transform->SetLocalScale(merge(transform->LocalScale()));
            break;
        case GroupKind::Active:
            object->SetActive(g.values[0] >= 0.5f);
            break;
        case GroupKind::Float:
            if (Component* c = g.component.Get(); c && !c->IsMarked()) g.property.setFloat(*c, g.values[0]);
            break;
        case GroupKind::Color:
            if (Component* c = g.component.Get(); c && !c->IsMarked()) {
                Color colour = g.property.getColor(*c);
                float* channels[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
                for (int i = 0; i < 4; ++i) {
                    if (g.mask & (1u << i)) *channels[i] = g.values[i];
                }
                g.property.setColor(*c, colour);
            }
            break;
    }
}

// Writing the group neither reads nor sets a rotation the standing hand solve turned, and runs nothing
// else (active flags and component properties run code that may read the arms).
bool LeavesSolvedArms(const AnimatorRuntime& r, const Group& g) {
    if (g.mask == 0 || g.kind == GroupKind::Position || g.kind == GroupKind::Scale) return true;
    if (g.kind != GroupKind::Euler) return false;
    const SceneObject* target = g.object.Get();
    return std::find(r.armObjects.begin(), r.armObjects.begin() + static_cast<std::ptrdiff_t>(r.armCount),
                     target) == r.armObjects.begin() + static_cast<std::ptrdiff_t>(r.armCount);
}

// Returns whether it ran code that may have changed anything (active flags, component properties).
bool Sample(const Animator& animator, AnimatorRuntime& r) {
    if (!r.bound) Binder(animator, r).Run();
    if (r.slots.empty()) return false;
    std::fill(r.finalMask.begin(), r.finalMask.end(), 0);
    for (std::size_t l = 0; l < r.layers.size(); ++l) {
        const LayerRun& run = r.layers[l];
        const int layer = static_cast<int>(l);
        SampleState(r, r.State(layer, run.state), run.time, r.layerValues, r.layerMask);
        if (run.fadeFrom >= 0) {
            SampleState(r, r.State(layer, run.fadeFrom), run.fadeFromTime, r.fadeValues, r.fadeMask);
            const float w =
                run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 1.0f;
            for (std::size_t i = 0; i < r.slots.size(); ++i) {
                if (!r.fadeMask[i]) continue;
                // A curve only the source has keeps the source's value while it fades.
                r.layerValues[i] = r.layerMask[i] ? r.fadeValues[i] + (r.layerValues[i] - r.fadeValues[i]) * w
                                                  : r.fadeValues[i];
                r.layerMask[i] = 1;
            }
        }
        const float weight = r.compiled->layers[l].weight;
        for (std::size_t i = 0; i < r.slots.size(); ++i) {
            if (!r.layerMask[i]) continue;
            r.finalValues[i] = r.finalMask[i]
                                   ? r.finalValues[i] + (r.layerValues[i] - r.finalValues[i]) * weight
                                   : r.layerValues[i];
            r.finalMask[i] = 1;
        }
    }
    for (Group& g : r.groups) g.mask = 0;
    for (std::size_t i = 0; i < r.slots.size(); ++i) {
        const Slot& s = r.slots[i];
        if (s.group < 0 || !r.finalMask[i]) continue;
        Group& g = r.groups[static_cast<std::size_t>(s.group)];
        g.values[s.channel] = r.finalValues[i];
        g.mask = static_cast<std::uint8_t>(g.mask | (1u << s.channel));
    }
    // By index with Refs: writing an active flag runs lifecycle calls that may change anything.
    bool ranCode = false;
    for (std::size_t i = 0; i < r.groups.size(); ++i) {
        Group& g = r.groups[i];
        if (r.restorePending && !LeavesSolvedArms(r, g)) RestorePose(r);
        ranCode = ranCode || (g.mask != 0 && g.kind != GroupKind::Position && g.kind != GroupKind::Euler &&
                              g.kind != GroupKind::Scale);
        WriteGroup(g);
    }
    return ranCode;
}

}  // namespace

// ---- 6. Bones and IK --------------------------------------------------------------------------------

Transform* Animator::GetBoneTransform(HumanBone bone) {
    AnimatorRuntime* r = Runtime();
    const auto index = static_cast<std::size_t>(bone);
    if (!Owner() || index >= static_cast<std::size_t>(HumanBone::Count)) return nullptr;
    // A bone that was found is not searched for again until Rebind or a new runtime, even if the
    // hierarchy or its names change.
    if (r && r->boneResolved[index]) return r->boneCache[index].Get();
    Transform* found = nullptr;
    for (const HumanBoneMapping& m : bones) {
        if (m.bone != bone) continue;
        SceneObject* o = m.path.empty() ? Owner() : Owner()->FindChild(m.path);
        found = o ? o->GetTransform() : nullptr;
        // The first mapping of the bone decides, even when its path leads nowhere.
        break;
    }
    // The cache lives in the runtime, so without a controller the lookup still works but is
    // repeated on each call.
    if (r) {
        r->boneCache[index] = found;
        r->boneResolved[index] = found != nullptr;
    }
    return found;
}

// The IK setters change working goals that Advance clears before each layer's pass. Values have to
// be set again in every OnAnimatorIK; what was set earlier is gone when the pass starts.
void Animator::SetIKPosition(IKGoal goal, const Vector3& position) {
    ikGoals[static_cast<std::size_t>(goal)].position = position;
}
void Animator::SetIKRotation(IKGoal goal, const Quaternion& rotation) {
    ikGoals[static_cast<std::size_t>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    ikGoals[static_cast<std::size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    ikGoals[static_cast<std::size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
// Gives the working goals, which after a complete advance are those of the last layer.
// RecordedIKGoal gives the goals of a chosen layer.
const IKGoalState& Animator::GetIKGoal(IKGoal goal) const {
    return ikGoals[static_cast<std::size_t>(goal)];
}
const IKGoalState& Animator::RecordedIKGoal(IKGoal goal, int layer) const {
    static const IKGoalState none;
    AnimatorRuntime* r = Runtime();
    if (!r || layer < 0 || layer >= static_cast<int>(r->layers.size())) return none;
    return r->layers[static_cast<std::size_t>(layer)].recordedIK[static_cast<std::size_t>(goal)];
}

// ---- 7. Advance and lifecycle -------------------------------------------------------------------------

namespace {

// The receiver reads nothing of the arms the standing solve turned (see IAnimatorIKReceiver): none of
// its sources lies under a solved upper arm.
bool ReadsOutsideSolvedArms(AnimatorRuntime& r, const IAnimatorIKReceiver& receiver) {
    r.sources.clear();
    if (!receiver.ReadsGoalsOnlyFrom(r.sources)) return false;
    AnimatorRuntime::SourcesVerdict& v = r.verdict;
    const std::uint64_t epoch = SceneObject::HierarchyEpoch();
    if (v.known && v.epoch == epoch && v.uppers == r.upperObjects && v.sources == r.sources) return v.outside;
    v.known = true;
    v.sources = r.sources;
    v.uppers = r.upperObjects;
    v.epoch = epoch;
    v.outside = true;
    for (const Transform* source : r.sources) {
        for (const SceneObject* o = source ? source->Owner() : nullptr; o && v.outside; o = o->Parent()) {
            if (o == r.upperObjects[0] || o == r.upperObjects[1]) v.outside = false;
        }
    }
    return v.outside;
}

void FindReceivers(const SceneObject& owner, AnimatorRuntime& r) {
    r.receivers.clear();
    r.componentsSeen.clear();
    const auto& components = owner.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        r.componentsSeen.emplace_back(c, &typeid(*c));
        if (auto* receiver = dynamic_cast<IAnimatorIKReceiver*>(c)) r.receivers.push_back({c, receiver, i});
    }
    r.receiversEpoch = SceneObject::HierarchyEpoch();
    r.receiversFound = true;
    ++r.receiverScans;
}

// The receivers found still are the owner's (nothing was added to or removed from the object since, or
// the epoch did not change at all); the epoch they hold to is brought up to date.
bool ReceiversStillFound(const SceneObject& owner, AnimatorRuntime& r) {
    if (!r.receiversFound) return false;
    if (r.receiversEpoch == SceneObject::HierarchyEpoch()) return true;
    const auto& components = owner.Components();
    if (components.size() != r.componentsSeen.size()) return false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (c != r.componentsSeen[i].first || &typeid(*c) != r.componentsSeen[i].second) return false;
    }
    r.receiversEpoch = SceneObject::HierarchyEpoch();
    return true;
}

// Calls OnAnimatorIK(layer) on every enabled receiver of the owner in component order; false once a
// receiver stopped the animator. A call that adds or removes components makes the rest go by index
// through the components as they are then, so a receiver added by an earlier one is called too.
bool CallReceivers(const Animator& animator, AnimatorRuntime& r, int layer, const Advancer& advancer) {
    SceneObject* owner = animator.Owner();
    auto call = [&](IAnimatorIKReceiver& receiver) {
        if (r.restorePending && !ReadsOutsideSolvedArms(r, receiver)) RestorePose(r);
        receiver.OnAnimatorIK(layer);
        advancer.RanCode();
        return advancer.Running();
    };
    if (!ReceiversStillFound(*owner, r)) FindReceivers(*owner, r);
    const unsigned scans = r.receiverScans;
    std::size_t next = owner->Components().size();
    // By index over copies: an advance run inside a call may find the receivers again.
    for (std::size_t k = 0; k < r.receivers.size(); ++k) {
        const AnimatorRuntime::Receiver entry = r.receivers[k];
        if (entry.component->IsMarked() || !entry.component->IsEnabled()) continue;
        if (!call(*entry.receiver)) return false;
        if (r.receiverScans != scans || !ReceiversStillFound(*owner, r)) {
            next = entry.index + 1;
            break;
        }
    }
    for (std::size_t i = next; i < owner->Components().size(); ++i) {
        Component* c = owner->Components()[i].get();
        if (c->IsMarked() || !c->IsEnabled()) continue;
        if (auto* receiver = dynamic_cast<IAnimatorIKReceiver*>(c)) {
            if (!call(*receiver)) return false;
        }
    }
    return true;
}

}  // namespace

void Animator::SolveHandIK(const std::array<IKGoalState, 2>& goals) {
    AnimatorRuntime* r = Runtime();
    if (!r) return;
    struct Limb {
        HumanBone upper, lower, hand;
    };
    static constexpr Limb kLimbs[2] = {
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}};
    // A straight arm bends its elbow down and back from the body.
    const Vector3 bendHint = Owner()->GetTransform()->TransformDirection(Vector3{0, -1, -1}.Normalized());
    // The solve in place came from the same pose (the arms, their parents and whatever the curves wrote
    // to them unchanged), the same goals and hint: solving again would give it bit for bit.
    if (r->restorePending && HeldArmsUntouched(*r) && SameBits(bendHint, r->held.bendHint) &&
        SameGoal(goals[0], r->held.goals[0]) && SameGoal(goals[1], r->held.goals[1]))
        return;
    if (r->restorePending) RestorePose(*r);
    r->held.hands.clear();
    bool everyHandSolved = true;  // a hand left alone may find its bones next time
    for (std::size_t g = 0; g < goals.size(); ++g) {
        const IKGoalState& goal = goals[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* upper = GetBoneTransform(kLimbs[g].upper);
        Transform* lower = GetBoneTransform(kLimbs[g].lower);
        Transform* hand = GetBoneTransform(kLimbs[g].hand);
        if (!upper || !lower || !hand || !lower->IsChildOf(upper) || !hand->IsChildOf(lower)) {
            everyHandSolved = false;
            continue;
        }
        for (Transform* bone : {upper, lower, hand})
            r->ikRestore.emplace_back(Ref<Transform>(bone), bone->LocalRotation());
        r->solvedUppers[g] = upper;
        SolveTwoBoneIK(*upper, *lower, *hand, goal, bendHint);
        r->held.hands.emplace_back(Ref<Transform>(hand), 0);
    }
    // Putting a bone back normalises the rotation kept for it: only when that gives the kept value itself
    // does the next frame solve from this frame's pose.
    r->held.valid =
        everyHandSolved && std::all_of(r->ikRestore.begin(), r->ikRestore.end(), [](const auto& kept) {
            return SameBits(kept.second.Normalized(), kept.second);
        });
    r->held.goals = goals;
    r->held.bendHint = bendHint;
    // Stamps read with fresh world poses: a later change anywhere up the chain then changes them.
    for (auto& [hand, stamp] : r->held.hands) {
        static_cast<void>(hand->Rotation());
        stamp = hand->PoseStamp();
    }
}

void Animator::Advance(float seconds, bool automatic) {
    if (!Runtime() || !Owner()) return;
    // Held for the whole advance: a handler may replace the controller, which drops the runtime.
    const std::shared_ptr<AnimatorRuntime> r = runtime;
    // An advance run by a handler inside another starts, as the outer one did, from the pose without the
    // last solve, and the solves of both stay on the arms until the next advance takes them off.
    const bool inside = r->advancing;
    if (inside) {
        r->advancedInside = true;
        if (r->restorePending) RestorePose(*r);
    }
    r->advancing = true;
    // The last solve comes off before anything could read the arms (so this frame solves from its own
    // pose), and right away unless it may stay: nothing moved the arms since it was made.
    r->restorePending = !r->ikRestore.empty() && HeldArmsUntouched(*r) && r->ikRestore.size() <= 6;
    if (r->restorePending) {
        // The arms are where the held solve left them (so every bone of it is still there).
        r->armCount = 0;
        for (const auto& [bone, rotation] : r->ikRestore) r->armObjects[r->armCount++] = bone->Owner();
        for (std::size_t i = 0; i < 2; ++i) {
            const Transform* upper = r->solvedUppers[i].Get();
            r->upperObjects[i] = upper ? upper->Owner() : nullptr;
        }
    } else {
        RestorePose(*r);
    }
    Advancer advancer(*this, *r, automatic);
    const bool finished = [&] {
        for (std::size_t l = 0; l < r->layers.size(); ++l) {
            advancer.Layer(static_cast<int>(l), seconds);
            if (!advancer.Running()) return false;
        }
        if (Sample(*this, *r)) advancer.RanCode();
        if (!advancer.Running()) return false;
        // Each hand is solved once, after every layer's pass, with the goal of the last layer that gave it
        // a weight (so layers do not compound the solve).
        std::array<IKGoalState, 2> solve{};
        for (std::size_t l = 0; l < r->layers.size(); ++l) {
            ikGoals = {};
            if (!CallReceivers(*this, *r, static_cast<int>(l), advancer)) return false;
            r->layers[l].recordedIK = ikGoals;
            for (std::size_t g = 0; g < ikGoals.size(); ++g)
                if (ikGoals[g].positionWeight > 0 || ikGoals[g].rotationWeight > 0) solve[g] = ikGoals[g];
        }
        SolveHandIK(solve);
        return true;
    }();
    // An advance a handler stopped leaves the arms in the frame's pose, as one that never kept the solve.
    if (!finished && r->restorePending) RestorePose(*r);
    r->restorePending = false;
    if (!inside) {
        r->advancing = false;
        if (r->advancedInside) r->held.valid = false;  // two solves on the arms: the next one starts over
        r->advancedInside = false;
    }
}

// Each enabling starts from the defaults, so parameters set while the animator was disabled are
// lost. The reset also raises the epoch, so switching off and on again inside an event handler
// still ends the advance in progress.
void Animator::OnEnable() {
    World::Get().GetSystem<AnimationSystem>().Register(this);
    if (AnimatorRuntime* r = Runtime()) ResetToDefaults(*r);
}

void Animator::OnDisable() {
    // Without a world or system there is no list to leave. The runtime is kept, so parameters and
    // states can still be read while disabled.
    if (World* world = World::Current()) {
        if (auto* system = world->FindSystem<AnimationSystem>()) system->Unregister(this);
    }
}

}  // namespace Engine

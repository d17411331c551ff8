/*
 * Turns the authored data of an animator controller into an indexed form in which names are
 * replaced by positions in vectors, and answers hash lookups on that form. The first call of
 * Compiled() runs a one-shot compiler over the controller and caches what it returns. Parameters
 * go in first, then clips, then layers, because states refer to both of the earlier lists and
 * transitions refer to parameters and states. A fault is logged and compiling goes on, so a result
 * comes out even of bad data. Loading from text only parses; it does not compile.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/resources/AssetRegistration.h"
#include "engine/storage/Fields.h"

ENGINE_JSON_ASSET(Engine::AnimatorController)

namespace Engine {
namespace {

// The one value `curve.Evaluate` gives at every time, if it does: no keys (0) or one key; or keys of one
// value where the interpolation never leaves it: each segment a step (a non-finite tangent bounds it) or,
// for keys at +0 in time order, flat (every Hermite term is then a zero and the sum +0). Keys of another
// one value with flat tangents still wobble by a rounding step between them, so they are not constant.
std::optional<float> ConstantValue(const AnimationCurve& curve) {
    const std::vector<Keyframe>& keys = curve.keys;
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    const float value = keys.front().value;
    const bool positiveZero = value == 0.0f && !std::signbit(value);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& k0 = keys[i];
        const Keyframe& k1 = keys[i + 1];
        // The bytes are compared, not the numbers: +0 and -0 count as different, while NaNs with
        // the same bits count as equal.
        if (std::memcmp(&k1.value, &value, sizeof value) != 0) return std::nullopt;
        // One non-finite tangent on either side makes the segment a step between two identical
        // values, so its times and the other tangent need no check.
        if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) continue;
        const bool flat = k0.outTangent == 0.0f && k1.inTangent == 0.0f;
        // Two keys of 0 at times 0 and 1 with zero tangents pass here and give the constant 0; the
        // same keys with value 1 give no constant.
        if (!positiveZero || !flat || !std::isfinite(k0.time) || !std::isfinite(k1.time) || k1.time < k0.time)
            return std::nullopt;
    }
    return value;
}

// Builds the compiled form; every fault names the controller and what to fix.
class Compiler {
public:
    explicit Compiler(const AnimatorController& source) : source(source) {}

    std::shared_ptr<CompiledController> Run() {
        auto out = std::make_shared<CompiledController>();
        // A plain pointer for the helper methods; `out` keeps the ownership and is what the caller
        // gets.
        result = out.get();
        for (const auto& p : source.parameters) AddParameter(p);
        for (const auto& c : source.clips) AddClip(c);
        for (const auto& l : source.layers) AddLayer(l);
        // Keeps the rule that there is at least one layer. The added one has no states and a
        // default state of -1.
        if (result->layers.empty()) result->layers.push_back(CompiledLayer{});
        return out;
    }

private:
    void Fault(const std::string& what) {
        const std::string& name = source.Path().empty() ? source.Name() : source.Path();
        Log::Error("Animator controller '" + name + "': " + what);
    }

    void AddParameter(const AnimatorParameterData& data) {
        CompiledParameter p;
        p.name = data.name;
        p.hash = AnimatorHash(data.name);
        if (data.type == "Float") {
            p.type = AnimatorParameterType::Float;
        } else if (data.type == "Int") {
            p.type = AnimatorParameterType::Int;
        } else if (data.type == "Bool") {
            p.type = AnimatorParameterType::Bool;
        } else if (data.type == "Trigger") {
            p.type = AnimatorParameterType::Trigger;
        } else {
            Fault("parameter '" + data.name + "' has type '" + data.type +
                  "'; use Float, Int, Bool or Trigger. It is left out.");
            return;
        }
        // Tested after the type check, so a parameter left out for its type does not block a later
        // one of the same name.
        if (result->FindParameter(p.hash) >= 0) {
            Fault("parameter '" + data.name + "' is declared twice; the first one is kept.");
            return;
        }
        const JsonValue& d = data.defaultValue;
        // All three forms of the default are filled whatever the declared type is. A default of
        // 0.4 gives float 0.4, int 0 and bool true; `true` gives 1, 1 and true. A missing default
        // leaves the zeros in place.
        if (d.IsBool()) {
            p.defaultBool = d.AsBool();
            p.defaultFloat = p.defaultBool ? 1.0f : 0.0f;
            p.defaultInt = p.defaultBool ? 1 : 0;
        } else if (d.IsNumber()) {
            p.defaultFloat = static_cast<float>(d.AsDouble());
            p.defaultInt =
                static_cast<int>(d.IsInteger() ? d.AsInteger() : static_cast<long long>(d.AsDouble()));
            p.defaultBool = d.AsDouble() != 0.0;
        } else if (!d.IsNull()) {
            Fault("parameter '" + data.name +
                  "' has a default that is neither a number nor a bool; 0 is used.");
        }
        result->parameters.push_back(std::move(p));
    }

    // Finds or adds the binding, so curves of different clips that drive the same path, type and
    // property share one index. Entries are only appended, which keeps the indices already handed
    // out valid.
    int BindingIndex(const AnimationCurveBinding& b) {
        auto& list = result->bindings;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].path == b.path && list[i].type == b.type && list[i].property == b.property) {
                return static_cast<int>(i);
            }
        }
        list.push_back(CompiledBinding{b.path, b.type, b.property});
        return static_cast<int>(list.size() - 1);
    }

    void AddClip(const AnimationClipData& data) {
        CompiledClip clip;
        clip.name = data.name;
        clip.length = std::max(data.length, 0.0f);
        for (const auto& curve : data.curves) {
            if (curve.property.empty()) {
                Fault("clip '" + data.name + "' has a curve without a property; it is left out.");
                continue;
            }
            clip.curves.push_back(
                CompiledCurve{BindingIndex(curve), curve.curve, ConstantValue(curve.curve)});
        }
        // The clip is kept even when every curve was left out, so states can still find it by name
        // and take its length.
        result->clips.push_back(std::move(clip));
    }

    // With several clips of one name, the first is found; -1 means none.
    int ClipIndex(const std::string& name) const {
        for (std::size_t i = 0; i < result->clips.size(); ++i) {
            if (result->clips[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    static int StateIndex(const CompiledLayer& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    void AddLayer(const AnimatorLayerData& data) {
        CompiledLayer layer;
        layer.name = data.name;
        layer.weight = std::clamp(data.weight, 0.0f, 1.0f);
        // The first layer has nothing below it to blend over, so an authored weight of 0.3 becomes
        // 1 here.
        if (result->layers.empty()) layer.weight = 1;
        // States come before the default state and the transitions, since both are resolved to
        // indices into `layer.states`.
        for (const auto& s : data.states) AddState(layer, s);
        if (!data.defaultState.empty()) {
            layer.defaultState = StateIndex(layer, data.defaultState);
            if (layer.defaultState < 0) {
                Fault("layer '" + data.name + "' names the default state '" + data.defaultState +
                      "', which it does not have; the first state is used.");
            }
        }
        // Covers a default that was not given as well as one that was not found. Only a layer
        // without states keeps -1.
        if (layer.defaultState < 0 && !layer.states.empty()) layer.defaultState = 0;
        for (const auto& t : data.transitions) AddTransition(layer, t);
        result->layers.push_back(std::move(layer));
    }

    void AddState(CompiledLayer& layer, const AnimatorStateData& data) {
        // Names need to be unique within one layer only; another layer may reuse them.
        if (StateIndex(layer, data.name) >= 0) {
            Fault("layer '" + layer.name + "' has two states named '" + data.name +
                  "'; the first one is kept.");
            return;
        }
        CompiledState state;
        state.name = data.name;
        state.hash = AnimatorHash(data.name);
        state.loop = data.loop;
        state.speed = data.speed;
        if (!data.clip.empty()) {
            state.clip = ClipIndex(data.clip);
            // The state itself stays, with clip -1, so transitions to it still resolve.
            if (state.clip < 0)
                Fault("state '" + data.name + "' plays the unknown clip '" + data.clip + "'.");
        }
        // The state's own length wins, then the clip's, then 1. With a clip of 0.25 s and no
        // authored length the result is 0.25; an unknown clip gives 1, and a negative length
        // becomes 0.
        state.length =
            data.length ? *data.length : (state.clip >= 0 ? result->clips[state.clip].length : 1.0f);
        state.length = std::max(state.length, 0.0f);
        if (!data.speedParameter.empty()) {
            state.speedParameter = result->FindParameter(AnimatorHash(data.speedParameter));
            if (state.speedParameter < 0 ||
                result->parameters[state.speedParameter].type != AnimatorParameterType::Float) {
                Fault("state '" + data.name + "' takes its speed from '" + data.speedParameter +
                      "', which is not a float parameter; the speed is not multiplied.");
                // -1 stands for no speed parameter; the state keeps its fixed `speed`.
                state.speedParameter = -1;
            }
        }
        for (const auto& e : data.events) {
            state.events.push_back(
                CompiledEvent{e.time, e.function, e.intArgument, e.floatArgument, e.stringArgument});
        }
        // Stable, so events at the same time keep their authored order: a at 0.5, b at 0.25, c at
        // 0.5 become b, a, c.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const CompiledEvent& a, const CompiledEvent& b) { return a.time < b.time; });
        layer.states.push_back(std::move(state));
    }

    // Appends the checked condition to `t`. On false, AddTransition drops the whole transition,
    // not just this condition.
    bool AddCondition(CompiledTransition& t, const AnimatorConditionData& data, const std::string& where) {
        CompiledCondition c;
        c.parameter = result->FindParameter(AnimatorHash(data.parameter));
        if (c.parameter < 0) {
            Fault(where + " tests the unknown parameter '" + data.parameter +
                  "'; the transition is left out.");
            return false;
        }
        static constexpr std::pair<std::string_view, ConditionMode> kModes[] = {
            {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
            {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
            {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual},
        };
        // Needed because `c.mode` starts as If: without the flag, a misspelt mode on a bool would
        // pass as If.
        bool known = false;
        for (const auto& [name, mode] : kModes) {
            if (data.mode == name) {
                c.mode = mode;
                known = true;
            }
        }
        const AnimatorParameterType type = result->parameters[c.parameter].type;
        const bool truth = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Bools and triggers take only If and IfNot, floats only Greater and Less, ints those two
        // plus Equals and NotEqual. Float with Equals passes the second test, as neither side is
        // about truth, and fails the third.
        const bool fits = known &&
                          (truth == (c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot)) &&
                          (type == AnimatorParameterType::Int ||
                           (c.mode != ConditionMode::Equals && c.mode != ConditionMode::NotEqual));
        if (!fits) {
            Fault(where + " tests '" + data.parameter + "' with mode '" + data.mode +
                  "', which does not fit its type; the transition is left out.");
            return false;
        }
        c.threshold = data.threshold;
        t.conditions.push_back(c);
        return true;
    }

    void AddTransition(CompiledLayer& layer, const AnimatorTransitionData& data) {
        const std::string where = "the transition from '" + data.from + "' to '" + data.to + "'";
        CompiledTransition t;
        t.to = StateIndex(layer, data.to);
        // "*" is matched before any state lookup. The -1 it gives `from` is not an error, which is
        // why the check below also looks at `any`.
        const bool any = data.from == "*";
        const int from = any ? -1 : StateIndex(layer, data.from);
        if (t.to < 0 || (!any && from < 0)) {
            Fault(where + " names a state layer '" + layer.name + "' does not have; it is left out.");
            return;
        }
        // The flag is kept apart from the time because 0 is a valid exit time: an authored 0 gives
        // true and 0, a missing one false and 0.
        t.hasExitTime = data.exitTime.has_value();
        t.exitTime = data.exitTime.value_or(0.0f);
        t.duration = std::max(data.duration, 0.0f);
        t.canTransitionToSelf = data.canTransitionToSelf;
        for (const auto& c : data.conditions) {
            // `t` is still local here, so returning leaves the layer untouched.
            if (!AddCondition(t, c, where)) return;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            Fault(where +
                  " has neither conditions nor an exit time, so it would fire at once; it is left out.");
            return;
        }
        // Each list keeps the authored order. `to` is an index into the same layer's states, so
        // those must not be reordered afterwards.
        if (any) {
            layer.anyStateTransitions.push_back(std::move(t));
        } else {
            layer.states[from].transitions.push_back(std::move(t));
        }
    }

    // Held by reference, so the controller must outlive the compiler.
    const AnimatorController& source;
    // Null until Run sets it; the methods that add or look up parts rely on that.
    CompiledController* result = nullptr;
};

}  // namespace

// Also called while the list is still being filled, when it sees only the parameters added so far;
// this is how duplicates are found.
int CompiledController::FindParameter(std::uint32_t hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int CompiledController::FindState(std::uint32_t hash, int layer, int& layerOut) const {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
    // With three layers, -1 scans 0 to 2 and 1 scans only layer 1. The second bound makes a layer
    // index of 5 find nothing instead of reading past the end.
    for (int l = first; l <= last && l < static_cast<int>(layers.size()); ++l) {
        const auto& states = layers[static_cast<std::size_t>(l)].states;
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (states[s].hash == hash) {
                // Written only on a hit; after a result of -1 the caller's value is unchanged.
                layerOut = l;
                return static_cast<int>(s);
            }
        }
    }
    return -1;
}

const CompiledController& AnimatorController::Compiled() const {
    // Even a controller full of faults yields an object, so later calls neither compile nor log
    // again. The returned reference lives as long as the cached object.
    if (!compiled) compiled = Compiler(*this).Run();
    return *compiled;
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, std::string* error) {
    auto controller = std::make_shared<AnimatorController>();
    ReadResult read = FromJsonText(text, *controller);
    // A failed read discards the partly filled controller. On success `error` is not touched, so
    // callers should test the returned pointer.
    if (!read.ok) {
        if (error) *error = read.error;
        return nullptr;
    }
    return controller;
}

}  // namespace Engine

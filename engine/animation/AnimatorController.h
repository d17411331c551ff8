#pragma once
// An animator controller: the authored state machine an Animator runs, loaded from JSON
// ({"type": "AnimatorController", ...}). Parameters with defaults; clips of keyframed property curves;
// layers of states and transitions. Times are seconds unless named normalised (1 = one clip length).
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Shown", "type": "Bool", "default": false}, {"name": "Fire", "type":
//    "Trigger"}], "clips": [{"name": "Show", "length": 0.25,
//               "curves": [{"path": "Panel", "type": "CanvasGroup", "property": "alpha",
//                           "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}}]}],
//    "layers": [{"name": "Base", "defaultState": "Hidden",
//                "states": [{"name": "Show", "clip": "Show", "events": [{"time": 0.25, "function":
//                "Shown"}]}], "transitions": [{"from": "*", "to": "Show", "duration": 0.1,
//                                 "conditions": [{"parameter": "Shown", "mode": "If"}]}]}]}
//
// Curve properties: type "Transform" with localPosition.x|y|z, localEulerAngles.x|y|z (degrees) and
// localScale.x|y|z; type "SceneObject" with "active" (>= 0.5 is active); any other type names a component
// whose property was registered in AnimatableProperties ("CanvasGroup" "alpha", "Image" "color.r").
// Transition "from" is a state name or "*" for any state. Condition modes: If, IfNot (bools and
// triggers), Greater, Less (floats and ints), Equals, NotEqual (ints). Authoring faults (unknown names,
// modes or kinds) are logged once when the controller is first used, and the faulty part is left out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/resources/Asset.h"
#include "engine/storage/Json.h"

namespace Engine {

struct AnimatorParameterData {
    std::string name;
    std::string type = "Float";  // Float, Int, Bool or Trigger
    JsonValue defaultValue;      // "default": a number or a bool; missing means 0 / false

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};

struct AnimationCurveBinding {
    std::string path;  // child path from the animator's object, "" for the object itself
    std::string type = "Transform";
    std::string property;
    AnimationCurve curve;  // time in seconds of the clip

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("type", type);
        v("property", property);
        v("curve", curve);
    }
};

struct AnimationClipData {
    std::string name;
    float length = 1;  // seconds
    std::vector<AnimationCurveBinding> curves;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("curves", curves);
    }
};

struct AnimationEventData {
    float time = 0;  // seconds of the state's clip
    std::string function;
    std::optional<int> intArgument;
    std::optional<float> floatArgument;
    std::optional<std::string> stringArgument;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("function", function);
        v("intArgument", intArgument);
        v("floatArgument", floatArgument);
        v("stringArgument", stringArgument);
    }
};

struct AnimatorStateData {
    std::string name;
    std::string clip;             // "" for a state that animates nothing
    std::optional<float> length;  // seconds; default: the clip's length (1 without a clip)
    float speed = 1;              // multiplier
    std::string speedParameter;   // optional float parameter multiplying the speed
    bool loop = false;
    std::vector<AnimationEventData> events;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("length", length);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("loop", loop);
        v("events", events);
    }
};

struct AnimatorConditionData {
    std::string parameter;
    std::string mode = "If";
    float threshold = 0;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransitionData {
    std::string from;  // a state name, or "*" for any state
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    std::optional<float> exitTime;     // normalised time of the source state
    float duration = 0;                // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the current state

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("exitTime", exitTime);
        v("duration", duration);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};

struct AnimatorLayerData {
    std::string name = "Base";
    float weight = 1;          // 0..1 over the layers below (layer 0 always counts fully)
    std::string defaultState;  // default: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("weight", weight);
        v("defaultState", defaultState);
        v("states", states);
        v("transitions", transitions);
    }
};

struct CompiledController;

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorLayerData> layers;

    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("clips", clips);
        v("layers", layers);
    }

    // The checked, indexed form Animators run. Built (and its faults logged) on first use; edits of the
    // authored fields after that are not seen. Main thread only.
    const CompiledController& Compiled() const;

    // Reads a controller from JSON text (tests, tools). Null with `error` set on a fault.
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, std::string* error = nullptr);

private:
    mutable std::shared_ptr<const CompiledController> compiled;
};

// ---- Compiled form -------------------------------------------------------------------------------

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

// Our own stable 32-bit hash of a name (FNV-1a over its UTF-8 bytes), for parameter and state ids.
constexpr std::uint32_t AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

struct CompiledParameter {
    std::string name;
    std::uint32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct CompiledEvent {
    float time = 0;
    std::string function;
    std::optional<int> intArgument;
    std::optional<float> floatArgument;
    std::optional<std::string> stringArgument;
};

struct CompiledCurve {
    int binding = 0;  // index into CompiledController::bindings
    AnimationCurve curve;
    std::optional<float> constant;  // what curve.Evaluate gives at every time, when it is one value
};

struct CompiledClip {
    std::string name;
    float length = 1;
    std::vector<CompiledCurve> curves;
};

struct CompiledBinding {
    std::string path;
    std::string type;
    std::string property;
};

struct CompiledCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct CompiledTransition {
    int to = 0;
    std::vector<CompiledCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;
    bool canTransitionToSelf = false;
};

struct CompiledState {
    std::string name;
    std::uint32_t hash = 0;
    int clip = -1;
    float length = 1;
    float speed = 1;
    int speedParameter = -1;
    bool loop = false;
    std::vector<CompiledEvent> events;  // by time
    std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
    std::string name;
    float weight = 1;
    int defaultState = -1;  // -1: a layer without states
    std::vector<CompiledState> states;
    std::vector<CompiledTransition> anyStateTransitions;
};

struct CompiledController {
    std::vector<CompiledParameter> parameters;
    std::vector<CompiledClip> clips;
    std::vector<CompiledBinding> bindings;  // every distinct (path, type, property) of all clips
    std::vector<CompiledLayer> layers;      // never empty

    int FindParameter(std::uint32_t hash) const;
    // On `layer`, or on the first layer having it when layer < 0. Sets `layerOut`. -1 when none.
    int FindState(std::uint32_t hash, int layer, int& layerOut) const;
};

}  // namespace Engine

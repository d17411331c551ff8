// The controller asset and the animator's authored fields: round trips from fixtures whose every field
// is non-default, loading by resource path as an "AnimatorController", and authoring faults that are
// logged and left out instead of breaking the machine.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/support/WorldFixture.h"

using Engine::Animator;
using Engine::AnimatorController;
using Engine::JsonValue;

namespace {

// Key by key, in any order; numbers compare as floats (the fields are floats).
void ExpectSameJson(const JsonValue& expected, const JsonValue& actual, const std::string& path) {
    // Comes before the type check, so two numbers are compared by value alone. 0.1 read from a
    // file and 0.1 saved from a float field differ as doubles but are equal once both are cast to
    // float.
    if (expected.IsNumber() && actual.IsNumber()) {
        EXPECT_EQ(static_cast<float>(expected.AsDouble()), static_cast<float>(actual.AsDouble())) << path;
        return;
    }
    // A failed ASSERT leaves just this call; the callers go on with their remaining keys and
    // elements, so one run can report several differences.
    ASSERT_EQ(expected.Type(), actual.Type()) << path;
    if (expected.IsObject()) {
        // With equal sizes and every expected key found below, the actual object has no extra keys
        // either. EXPECT lets the loop go on to name the missing key.
        EXPECT_EQ(expected.Size(), actual.Size()) << path;
        for (std::size_t i = 0; i < expected.Size(); ++i) {
            const JsonValue* other = actual.Find(expected.KeyAt(i));
            ASSERT_NE(other, nullptr) << path << "." << expected.KeyAt(i);
            ExpectSameJson(expected.At(i), *other, path + "." + expected.KeyAt(i));
        }
    } else if (expected.IsArray()) {
        // Has to stop here on a mismatch, since the loop uses the expected length to index the
        // actual array.
        ASSERT_EQ(expected.Size(), actual.Size()) << path;
        for (std::size_t i = 0; i < expected.Size(); ++i) {
            ExpectSameJson(expected.At(i), actual.At(i), path + "[" + std::to_string(i) + "]");
        }
    } else {
        EXPECT_EQ(expected, actual) << path;
    }
}

// Reads the file directly, not through Resources, so the expected value does not depend on the
// loading under test.
JsonValue ReadFixture(const std::string& name) {
    Engine::JsonParseResult parsed = Engine::JsonParse([&] {
        std::string path = std::string(MORVENT_TEST_FIXTURES_DIR) + "/animation/Animators/" + name + ".json";
        FILE* f = std::fopen(path.c_str(), "rb");
        std::string text;
        // A missing file goes to the parser as empty text, which is not a JSON document; the check
        // on parsed.ok is there to report it.
        if (!f) return text;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
        return text;
    }());
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.value;
}

class AnimatorControllers : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Resources::SetRoot(MORVENT_TEST_FIXTURES_DIR "/animation");
        // Cleared after the root is set, so that a controller cached by an earlier test is not
        // handed out for the same path.
        Engine::Resources::ClearCache();
    }
    void TearDown() override {
        // The world goes first, while the resources its components may use are still cached.
        WorldTest::TearDown();
        Engine::Resources::ClearCache();
    }
};

}  // namespace

TEST_F(AnimatorControllers, EveryFieldSurvivesASaveAndASecondSaveIsByteIdentical) {
    for (const char* name : {"Everything", "Screen"}) {
        auto controller = Engine::Resources::Load<AnimatorController>(std::string("Animators/") + name);
        ASSERT_NE(controller, nullptr) << name;
        JsonValue file = ReadFixture(name);
        // The file names its resource type, which the saved form does not contain; left in, it
        // would fail the comparison of sizes.
        file.Remove("type");
        const JsonValue saved = Engine::ToJson(*controller);
        // "Screen" is held just to the second half of the test, where a save is loaded and saved
        // again.
        if (std::string(name) == "Everything") ExpectSameJson(file, saved, name);

        AnimatorController again;
        ASSERT_TRUE(Engine::FromJson(saved, again).ok);
        // Compares written text, so key order and number formatting count here, unlike in
        // ExpectSameJson.
        EXPECT_EQ(Engine::JsonWrite(Engine::ToJson(again)), Engine::JsonWrite(saved)) << name;
    }
}

TEST_F(AnimatorControllers, TheCompiledFormIndexesWhatWasAuthored) {
    auto controller = Engine::Resources::Load<AnimatorController>("Animators/Everything");
    ASSERT_NE(controller, nullptr);
    const Engine::CompiledController& c = controller->Compiled();
    ASSERT_EQ(c.parameters.size(), 4u);
    EXPECT_EQ(c.parameters[1].defaultInt, 7);
    EXPECT_TRUE(c.parameters[2].defaultBool);
    EXPECT_EQ(c.parameters[3].type, Engine::AnimatorParameterType::Trigger);
    ASSERT_EQ(c.layers.size(), 2u);
    EXPECT_FLOAT_EQ(c.layers[1].weight, 0.25f);
    const Engine::CompiledState& aim = c.layers[0].states[0];
    EXPECT_EQ(aim.hash, Animator::StringToHash("Aim"));
    EXPECT_FLOAT_EQ(aim.length, 0.4f);  // the state's own length wins over the clip's
    // An index into the compiled parameters, so 0 means the first one and not "none".
    EXPECT_EQ(aim.speedParameter, 0);
    ASSERT_EQ(aim.transitions.size(), 1u);
    EXPECT_TRUE(aim.transitions[0].hasExitTime);
    EXPECT_FLOAT_EQ(aim.transitions[0].exitTime, 0.75f);
    EXPECT_EQ(aim.events[0].stringArgument, std::optional<std::string>("heavy"));
    EXPECT_FLOAT_EQ(c.layers[0].states[1].length, 1.5f);
    EXPECT_EQ(c.bindings.size(), 2u);
    // A sound controller must compile without a single log line; the faulty one in the next test
    // is the counterpart.
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AnimatorControllers, AuthoringFaultsAreLoggedAndLeftOut) {
    auto controller = AnimatorController::FromText(R"({
        "parameters": [{"name": "Go", "type": "Boolean"}, {"name": "Hp", "type": "Float"},
                       {"name": "Hp", "type": "Int"}],
        "layers": [{"defaultState": "Missing",
                    "states": [{"name": "A", "clip": "NoClip", "speedParameter": "Go"}, {"name": "A"}, {"name": "B"}],
                    "transitions": [{"from": "A", "to": "C", "exitTime": 1},
                                    {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]},
                                    {"from": "A", "to": "B", "conditions": [{"parameter": "Hp", "mode": "If"}]},
                                    {"from": "A", "to": "B", "conditions": [{"parameter": "Hp", "mode": "Near"}]},
                                    {"from": "A", "to": "B"},
                                    {"from": "B", "to": "A", "conditions": [{"parameter": "Hp", "mode": "Greater",
                                                                           "threshold": 5}]}]}]})");
    ASSERT_NE(controller, nullptr);
    const Engine::CompiledController& c = controller->Compiled();
    EXPECT_EQ(c.parameters.size(), 1u);  // "Boolean" and the second "Hp" are left out
    ASSERT_EQ(c.layers[0].states.size(), 2u);
    // The default state "Missing" does not exist, so the layer falls back to its first state, A.
    EXPECT_EQ(c.layers[0].defaultState, 0);
    // Transitions are authored per layer but compiled into the state they leave. Each of the five
    // from A has a fault, the last one because it has neither an exit time nor a condition.
    EXPECT_TRUE(c.layers[0].states[0].transitions.empty());
    EXPECT_EQ(c.layers[0].states[1].transitions.size(), 1u);
    // Two parameters (unknown type, repeated name), the default state, three faults in the states
    // (unknown clip, unknown speed parameter, repeated "A") and the five transitions from A make
    // 11. A new fault in the text above changes this number.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 11);

    // The machine still runs on what is left.
    Engine::SceneObject* o = Engine::SceneObject::Create("Faulty");
    auto* a = o->AddComponent<Animator>();
    a->SetController(controller);
    // The machine would start in A, which has no way out, so being in A at the end would prove
    // nothing. From B, the one remaining transition fires because 6 is greater than 5.
    a->Play("B");
    a->SetFloat("Hp", 6);
    Frames(1);
    EXPECT_TRUE(a->IsInState("A"));
}

TEST_F(AnimatorControllers, AControllerWithoutLayersStillHasLayerZero) {
    auto controller =
        AnimatorController::FromText(R"({"parameters": [{"name": "X", "type": "Float", "default": 2}]})");
    ASSERT_NE(controller, nullptr);
    Engine::SceneObject* o = Engine::SceneObject::Create("Bare");
    auto* a = o->AddComponent<Animator>();
    a->SetController(controller);
    // Callers can ask for layer 0 without checking first; with no state to be in, its hash is 0.
    EXPECT_EQ(a->LayerCount(), 1);
    EXPECT_EQ(a->CurrentStateHash(0), 0u);
    EXPECT_FLOAT_EQ(a->GetFloat("X"), 2.0f);
    Frames(2);
    std::string error;
    // Leaving "layers" out is accepted, but a wrong type is not: the result is null and the error
    // names the field.
    EXPECT_EQ(AnimatorController::FromText(R"({"layers": 3})", &error), nullptr);
    EXPECT_NE(error.find("layers"), std::string::npos);
}

TEST_F(AnimatorControllers, TheAnimatorsFieldsRoundTripWithTheControllerAsAPath) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Rig");
    auto* a = o->AddComponent<Animator>();
    const char* text =
        R"({"controller": "Animators/Screen", "enabled": false, "speed": 1.5, "unscaledTime": true,
                           "bones": [{"bone": 10, "path": "Body/Head"}, {"bone": 18, "path": "Body/Arm/Hand"}]})";
    ASSERT_TRUE(Engine::FromJsonText(text, *a).ok);
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_FLOAT_EQ(a->Speed(), 1.5f);
    EXPECT_TRUE(a->UsesUnscaledTime());
    // Compares pointers: the path must lead to the same shared controller that Resources hands
    // out, not to a second copy.
    EXPECT_EQ(a->Controller(), Engine::Resources::Load<AnimatorController>("Animators/Screen"));
    // Checked before any frame has run and with the animator disabled, so loading the fields alone
    // must put it in a state.
    EXPECT_TRUE(a->IsInState("Hidden"));

    const JsonValue saved = Engine::ToJson(*a);
    ExpectSameJson(Engine::JsonParse(text).value, saved, "animator");
    Engine::SceneObject* copy = Engine::SceneObject::Create("Copy");
    auto* b = copy->AddComponent<Animator>();
    ASSERT_TRUE(Engine::FromJson(saved, *b).ok);
    EXPECT_EQ(Engine::JsonWrite(Engine::ToJson(*b)), Engine::JsonWrite(saved));
}

TEST_F(AnimatorControllers, CurvesMarkedConstantGiveThatValueBitForBitAtEveryTime) {
    using Key = Engine::Keyframe;
    // An infinite tangent marks a step: the curve holds the key's value until the next key, with
    // no interpolation and so no rounding.
    const float step = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<Key> keys;
        bool constant;
    };
    const Case cases[] = {
        {"no keys", {}, true},
        {"one key", {{0.2f, 0.3f}}, true},
        {"flat at zero", {{0, 0}, {0.5f, 0}, {1, 0}}, true},
        {"a step", {{0, 0.3f, 0, step}, {1, 0.3f}}, true},
        // The same value between flat keys still wobbles by a rounding step.
        {"flat elsewhere", {{0, 0.3f}, {1, 0.3f}}, false},
        {"zero with a slope", {{0, 0, 0, 1}, {1, 0}}, false},
        {"flat at minus zero", {{0, -0.0f}, {1, -0.0f}}, false},
        {"rising", {{0, 1}, {1, 2}}, false},
    };
    // Each case gets a new controller whose clip is added before Compiled() is called, so no
    // compiled form from another case can be reused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<AnimatorController>();
        Engine::AnimationClipData clip;
        clip.name = "C";
        clip.curves.push_back({"", "Transform", "localScale.x", Engine::AnimationCurve{c.keys}});
        controller->clips.push_back(clip);
        const Engine::CompiledCurve& curve = controller->Compiled().clips[0].curves[0];
        ASSERT_EQ(curve.constant.has_value(), c.constant);
        // The other curves end here; for them it is enough that no constant was claimed.
        if (!curve.constant) continue;
        // Runs from -0.002 to 1.002 in steps of a thousandth, so times before the first key and
        // after the last are covered as well.
        for (int i = -2; i <= 1002; ++i) {
            const float t = static_cast<float>(i) / 1000.0f;
            const float value = curve.curve.Evaluate(t);
            // Compares bits, because == treats 0.0 and -0.0 as equal and would miss a lost sign.
            ASSERT_EQ(std::memcmp(&value, &*curve.constant, sizeof value), 0) << "at " << t;
        }
    }
}

/*
 * Checks the Fields visitors of the math types, through which generic code can walk a value's
 * members without knowing its type. One visitor collects the names, so a renamed, reordered or
 * dropped field shows up as a different list; another writes through the references it is given,
 * to show that they reach the object itself and not copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace Engine;

namespace {

// Records the names a type's Fields visitor lists, in order.
struct NameRecorder {
    std::vector<std::string> names;
    // The template lets one recorder accept fields of different types, from float to a list of
    // keys. It needs a struct at namespace scope, since a local class cannot have member
    // templates.
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
};

template <class T>
std::vector<std::string> FieldNames() {
    // Only the names matter here, so a value-initialised object is enough; T must be default
    // constructible.
    T value{};
    NameRecorder recorder;
    value.Fields(recorder);
    return recorder.names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(MathFields, EveryPlainTypeListsItsFieldsUnderTheirNames) {
    EXPECT_EQ(FieldNames<Vector2>(), (Names{"x", "y"}));
    EXPECT_EQ(FieldNames<Vector2Int>(), (Names{"x", "y"}));
    EXPECT_EQ(FieldNames<Vector3>(), (Names{"x", "y", "z"}));
    EXPECT_EQ(FieldNames<Vector4>(), (Names{"x", "y", "z", "w"}));
    EXPECT_EQ(FieldNames<Quaternion>(), (Names{"x", "y", "z", "w"}));
    EXPECT_EQ(FieldNames<Color>(), (Names{"r", "g", "b", "a"}));
    EXPECT_EQ(FieldNames<Rect>(), (Names{"x", "y", "width", "height"}));
    EXPECT_EQ(FieldNames<Keyframe>(), (Names{"time", "value", "inTangent", "outTangent"}));
    EXPECT_EQ(FieldNames<GradientColorKey>(), (Names{"color", "time"}));
    EXPECT_EQ(FieldNames<GradientAlphaKey>(), (Names{"alpha", "time"}));
    // The key list is visited as one field, without descending into its keyframes.
    EXPECT_EQ(FieldNames<AnimationCurve>(), (Names{"keys"}));
    EXPECT_EQ(FieldNames<Gradient>(), (Names{"colorKeys", "alphaKeys"}));
}

TEST(MathFields, VisitorReachesTheFieldsThemselves) {
    Quaternion q = Quaternion::Identity();
    struct Writer {
        // Taking float& means this compiles only while the visited fields are floats.
        void operator()(const char*, float& f) { f = 2.0f; }
    } writer;
    q.Fields(writer);
    EXPECT_EQ(q, Quaternion(2.0f, 2.0f, 2.0f, 2.0f));
}

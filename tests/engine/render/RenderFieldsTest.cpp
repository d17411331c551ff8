// Every render component's fields round-trip: a fixture with every field off its default is read, written
// back key by key equal to the fixture, and read into a fresh component and written again byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

namespace {

// Pushes JSON through the registered read and write functions of each listed component type and
// compares what comes out. For each row the test looks up the type by name, reads the fixture into
// a new component and writes it back as text. That text is parsed, compared with the fixture, and
// sent through a second new component. The first pass finds fields that are lost or changed, the
// second finds output that is not stable.
struct Fixture {
    const char* type;
    const char* json;
};

// Keys must stand in the order the writer emits them, because they are compared by position. A
// field added to a component's writer needs an entry here too, or the size check fails. Values
// such as 0.25 and 0.125 are exact in binary but 0.05 is not, so the camera's near plane also
// checks that rounding survives the trip.
const std::vector<Fixture> kFixtures = {
    {"Camera", R"({"fieldOfView":75,"nearClipPlane":0.05,"farClipPlane":300,"depth":2,"cullingMask":128,)"
               R"("viewport":{"x":0.25,"y":0,"width":0.5,"height":1},"clearMode":1,)"
               R"("backgroundColor":{"r":0.25,"g":0.5,"b":0.75,"a":1},"main":true,"targetTexture":null})"},
    {"Light",
     R"({"lightType":1,"color":{"r":1,"g":0.5,"b":0.25,"a":1},"intensity":2.5,"range":12,"spotAngle":45,)"
     R"("shadows":true})"},
    {"Outline", R"({"color":{"r":0,"g":1,"b":0,"a":0.5},"width":4})"},
    {"MeshRenderer",
     R"({"mesh":"Primitive/Sphere","materials":[null,null],"castShadows":false,"receiveShadows":false})"},
    {"SkinnedMeshRenderer", R"({"mesh":"Primitive/Capsule","materials":[null],"castShadows":false,)"
                            R"("receiveShadows":true})"},
    {"ParticleSystem",
     R"({"duration":1.5,"loop":false,"playOnAwake":false,"startDelay":0.25,)"
     R"("startLifetime":{"min":0.5,"max":1.25},"startSpeed":{"min":1,"max":3},"startSize":{"min":0.5,"max":0.5},)"
     R"("startColor":{"r":1,"g":0.75,"b":0.5,"a":1},"maxParticles":64,"rateOverTime":0,)"
     R"("bursts":[{"time":0,"count":20,"cycles":2,"interval":0.125}],"material":null})"},
    {"TrailRenderer",
     R"({"time":0.25,"minVertexDistance":0.5,"widthMultiplier":0.5,"startWidth":0.25,"endWidth":0.125,)"
     R"("emitting":false,"startColor":{"r":1,"g":1,"b":0,"a":1},"endColor":{"r":1,"g":0,"b":0,"a":0.5},)"
     R"("material":null})"},
    {"LineRenderer",
     R"({"useWorldSpace":false,"positions":[{"x":0,"y":1,"z":2},{"x":3,"y":4,"z":5}],"startWidth":0.5,)"
     R"("endWidth":0.25,"widthMultiplier":2,"loop":true,"startColor":{"r":0,"g":0,"b":1,"a":1},)"
     R"("endColor":{"r":0,"g":1,"b":1,"a":1},"material":null})"},
    {"PostProcessVolume", R"({"isGlobal":false,"weight":0.5,"priority":3})"},
};

}  // namespace

class RenderFields : public WorldTest {
protected:
    // Creates a new object and component on each call, so nothing from an earlier read can hide a
    // field that was skipped. A failed read is recorded without stopping, and the caller still
    // gets whatever was written.
    std::string ReadAndWrite(const Engine::ComponentType& type, const Engine::JsonValue& in) {
        Engine::SceneObject* o = Engine::SceneObject::Create(type.simpleName);
        o->SetActive(false);  // no lifecycle: only the fields matter here
        Engine::Component* c = o->AddComponent(type.create());
        std::string error;
        EXPECT_TRUE(type.readFields(in, *c, nullptr, error)) << type.simpleName << ": " << error;
        Engine::JsonValue out;
        type.writeFields(*c, out, nullptr);
        return Engine::JsonWrite(out);
    }
};

TEST_F(RenderFields, EveryComponentRoundTripsKeyByKeyAndByteForByte) {
    for (const Fixture& f : kFixtures) {
        const Engine::ComponentType* type = Engine::TypeRegistry::Find(f.type);
        ASSERT_NE(type, nullptr) << f.type << " is not registered";
        // The three functions are called without further checks, and calling an empty one would
        // end the run instead of failing one test.
        ASSERT_TRUE(type->create && type->readFields && type->writeFields) << f.type;
        Engine::JsonParseResult fixture = Engine::JsonParse(f.json);
        ASSERT_TRUE(fixture.ok) << f.type << ": " << fixture.error;

        const std::string first = ReadAndWrite(*type, fixture.value);
        Engine::JsonParseResult written = Engine::JsonParse(first);
        ASSERT_TRUE(written.ok);
        // Equal sizes are required before the loop, which uses one index for both objects. This
        // also catches a field that is written but absent from the fixture.
        ASSERT_EQ(written.value.Size(), fixture.value.Size()) << f.type << ": " << first;
        for (size_t i = 0; i < fixture.value.Size(); ++i) {
            EXPECT_EQ(written.value.KeyAt(i), fixture.value.KeyAt(i)) << f.type;
            EXPECT_TRUE(written.value.At(i) == fixture.value.At(i))
                << f.type << "." << fixture.value.KeyAt(i) << ": " << Engine::JsonWrite(written.value.At(i));
        }
        // The input is now the component's own output. Equal text means that reading and writing
        // again changes nothing, including number formatting and key order, which comparing parsed
        // values could miss.
        EXPECT_EQ(ReadAndWrite(*type, written.value), first) << f.type;
    }
}

// The turning helper of the map pickups: each chosen axis turns rotateSpeed squared degrees per second,
// the others not at all.

#include "Vexhold/Scripts/Other/AutoRotate.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/Fields.h"
#include "tests/support/WorldFixture.h"

using Engine::Quaternion;
using Engine::Vector3;

// Lets a fresh spinner turn for half a second per case and compares its local rotation with the
// angle worked out from the squared speed.
class AutoRotateTest : public WorldTest {};

TEST_F(AutoRotateTest, EachChosenAxisTurnsTheSpeedSquaredInDegreesPerSecond) {
    struct Case {
        const char* fields;
        Vector3 axis;
        float degreesPerSecond;
    };
    // Speed 10 gives 100 degrees per second, so 50 after half a second; 3 gives 4.5 and 5 gives
    // 12.5. The last row chooses no axis and must stay unturned.
    const Case cases[] = {
        {R"({"rotateSpeed": 10, "y": true})", Vector3::Up(), 100},
        {R"({"rotateSpeed": 3, "x": true})", Vector3::Right(), 9},
        {R"({"rotateSpeed": 5, "z": true})", Vector3::Forward(), 25},
        {R"({"rotateSpeed": 10})", Vector3::Up(), 0},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Spinner");
        auto* spinner = o->AddComponent<Quenra::Vexhold::AutoRotate>();
        ASSERT_TRUE(Engine::FromJsonText(c.fields, *spinner).ok);
        Frames(30);  // half a second
        const Quaternion expected = Quaternion::AngleAxis(c.degreesPerSecond * 0.5f, c.axis);
        // Comparing by the angle between rotations avoids trouble with a quaternion and its
        // negative, which mean the same rotation.
        EXPECT_NEAR(Quaternion::Angle(o->GetTransform()->LocalRotation(), expected), 0.0f, 0.05f) << c.fields;
        Engine::Destroy(o);
    }
}

// Shadows of the key directional light as the GLES renderer draws them. A camera 10 units above a lit
// floor looks straight down on a cube standing a unit above it; the light falls at 45 degrees towards +x,
// so the cube's shadow lies a unit to its +x side. The light's own switch and the pipeline's main-light
// switch both gate the shadows, the map's size follows the pipeline, soft shadows fade at their edge and
// nothing beyond the shadow distance is shadowed. The test window is 320 x 180.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/window/WindowFixture.h"

using namespace Engine;

namespace {

class ShadowDraw : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        QualitySettings::ResetToDefaults();
        if (!window) return;
        SceneObject* cameraObject = SceneObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 10, 0});
        cameraObject->GetTransform()->SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
        camera = cameraObject->AddComponent<Camera>();
        camera->SetClearMode(CameraClear::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        SceneObject* sun = SceneObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(1, -1, 0).Normalized()));
        light = sun->AddComponent<Light>();
        light->SetType(LightType::Directional);
        light->SetCastsShadows(true);
        Box("Floor", {0, -0.05f, 0}, {40, 0.1f, 40});
        Box("Cube", {0, 1.5f, 0}, {1, 1, 1});
    }
    void TearDown() override {
        QualitySettings::ResetToDefaults();
        DrawTest::TearDown();
    }
    void Box(const char* name, Vector3 position, Vector3 size) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetLocalScale(size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Primitive(PrimitiveMesh::Box));
        auto m = std::make_shared<Material>(Shader::Find("Standard/Lit"));
        m->SetMainColor(Color::White());
        r->SetSharedMaterial(m);
    }
    // The brightness of the floor at world point (x, 0, z) as drawn.
    int FloorAt(float x, float z) const {
        const Vector3 p = camera->WorldToScreenPoint({x, 0, z});
        const Pixel q = At(static_cast<int>(p.x), static_cast<int>(p.y));
        return q.r + q.g + q.b;
    }
    // The cube's shadow on the floor spans x 0.5..2.5 (its 1..2 height cast 45 degrees), z -0.5..0.5.
    int InShadow() const { return FloorAt(1.5f, 0); }
    int InLight() const { return FloorAt(-3, 2); }

    Camera* camera = nullptr;
    Light* light = nullptr;
};

}  // namespace

TEST_F(ShadowDraw, TheCubeShadowsTheFloorWhereTheLightIsBlockedOnlyWhileBothSwitchesAllowIt) {
    DrawFrames(1);
    EXPECT_EQ(window->Backend().LastShadowMapSize(), QualitySettings::MainLightShadowResolution());
    EXPECT_LT(InShadow(), InLight() * 3 / 4) << "in shadow " << InShadow() << ", lit " << InLight();
    EXPECT_GT(FloorAt(-1.5f, 0), InLight() * 9 / 10) << "the side away from the light is lit";
    EXPECT_GT(FloorAt(1.5f, 2), InLight() * 9 / 10) << "beside the shadow the floor is lit";

    light->SetCastsShadows(false);
    DrawFrames(1);
    EXPECT_EQ(window->Backend().LastShadowMapSize(), 0);
    EXPECT_GT(InShadow(), InLight() * 9 / 10) << "a light that casts no shadows";

    light->SetCastsShadows(true);
    QualitySettings::SetMainLightShadows(false);
    DrawFrames(1);
    EXPECT_EQ(window->Backend().LastShadowMapSize(), 0);
    EXPECT_GT(InShadow(), InLight() * 9 / 10) << "main-light shadows off in the pipeline";
}

TEST_F(ShadowDraw, TheMapTakesThePipelinesResolutionClampedToTheValidRange) {
    struct Case {
        int asked, used;
    };
    for (const Case c : {Case{512, 512}, Case{100, 256}, Case{1 << 20, 4096}}) {
        QualitySettings::SetMainLightShadowResolution(c.asked);
        DrawFrames(1);
        EXPECT_EQ(window->Backend().LastShadowMapSize(), c.used) << c.asked;
        EXPECT_LT(InShadow(), InLight() * 3 / 4) << c.asked;
    }
}

TEST_F(ShadowDraw, SoftShadowsFadeAtTheirEdgeAndHardOnesStep) {
    // A coarse map makes the edge wide enough to see: 256 texels over the view's slice of 50 units.
    QualitySettings::SetMainLightShadowResolution(256);
    const int lit = [&] {
        DrawFrames(1);
        return InLight();
    }();
    const int dark = InShadow();
    // Along z through the shadow's middle, pixels that are neither lit nor shadowed.
    auto between = [&] {
        int n = 0;
        for (float z = -1.0f; z <= 1.0f; z += 0.02f) {
            const int b = FloorAt(1.5f, z);
            n += b > dark + (lit - dark) / 8 && b < lit - (lit - dark) / 8 ? 1 : 0;
        }
        return n;
    };
    QualitySettings::SetSoftShadows(true);
    DrawFrames(1);
    const int soft = between();
    QualitySettings::SetSoftShadows(false);
    DrawFrames(1);
    const int hard = between();
    EXPECT_GT(soft, hard + 4) << "soft " << soft << ", hard " << hard;
}

TEST_F(ShadowDraw, NothingBeyondTheShadowDistanceIsShadowed) {
    // The floor lies 10 units from the camera.
    QualitySettings::SetShadowDistance(5);
    DrawFrames(1);
    EXPECT_GT(InShadow(), InLight() * 9 / 10);
    QualitySettings::SetShadowDistance(20);
    DrawFrames(1);
    EXPECT_LT(InShadow(), InLight() * 3 / 4);
}

// The render model as the GLES renderer draws it: cameras in depth order with their viewports and clears,
// unlit and lit materials and the light each camera takes, property blocks, blending, the outline,
// particles and lines. A camera at (0, 0, -5) looks at a unit box at the origin; the test window is
// 320 x 180.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/window/WindowFixture.h"

using namespace Engine;

namespace {

// Builds a small scene, draws whole frames into the shared window and judges the picture by single
// pixels or pixel counts. Several tests draw, change one setting and draw again, so the difference
// can be put down to that setting. DrawFrames copies the screen into the fixture's buffer, and
// pixel checks read that copy: a scene change stays invisible to them until the next DrawFrames.
// Without a window the base SetUp skips the test.
class SceneDraw : public DrawTest {
protected:
    Camera* MakeCamera(const char* name, Color clear, float depth = 0) {
        SceneObject* o = SceneObject::Create(name);
        // The camera keeps its default rotation and looks along +z, so the origin falls in the
        // middle of the picture.
        o->GetTransform()->SetPosition({0, 0, -5});
        auto* c = o->AddComponent<Camera>();
        c->SetClearMode(CameraClear::SolidColor);
        c->SetBackgroundColor(clear);
        c->SetDepth(depth);
        return c;
    }
    MeshRenderer* MakeBox(const char* shader, Color color) {
        SceneObject* o = SceneObject::Create("Box");
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Primitive(PrimitiveMesh::Box));
        // Each box gets a material of its own, so colouring one leaves the others alone.
        auto m = std::make_shared<Material>(Shader::Find(shader));
        m->SetMainColor(color);
        r->SetSharedMaterial(m);
        return r;
    }
    // Ranges from 0 for black to 765 for white; alpha is left out.
    static int Brightness(Pixel p) { return p.r + p.g + p.b; }
};

TEST_F(SceneDraw, AnUnlitBoxDrawsInItsColourOverTheClearColour) {
    MakeCamera("Camera", Color::Blue());
    MakeBox("Standard/Unlit", Color::Red());
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 0, 0));
    EXPECT_TRUE(PixelNear(AtFraction(0.05f, 0.05f), 0, 0, 255));
}

TEST_F(SceneDraw, CamerasDrawInDepthOrderInsideTheirViewports) {
    // Created first but deeper: draws last, over the left half.
    Camera* overlay = MakeCamera("Overlay", Color::Green(), 1);
    // The clear must respect the viewport too: a green clear of the whole window would also cover
    // the red on the right.
    overlay->SetViewport({0, 0, 0.5f, 1});
    MakeCamera("Main", Color::Red(), 0);
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.25f, 0.5f), 0, 255, 0));
    EXPECT_TRUE(PixelNear(AtFraction(0.75f, 0.5f), 255, 0, 0));
}

TEST_F(SceneDraw, CulledLayersAndDisabledCamerasDrawNothing) {
    Camera* camera = MakeCamera("Camera", Color::Blue());
    MeshRenderer* box = MakeBox("Standard/Unlit", Color::Red());
    box->Owner()->SetLayer(7);
    // Bit n of the mask stands for layer n. All bits except 7 are set, so the camera skips just
    // the box's layer.
    camera->SetCullingMask(~(1u << 7));
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 0, 0, 255));
    camera->SetEnabled(false);
    DrawFrames(1);
    // Black, not the blue of the previous frame: the window is cleared even when no camera draws.
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 0, 0, 0));
}

TEST_F(SceneDraw, TheDirectionalLightBrightensFacesTurnedTowardsIt) {
    MakeCamera("Camera", Color::Black());
    MakeBox("Standard/Lit", Color::White());
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>();
    // Shining along +z: straight onto the face the camera sees.
    DrawFrames(1);
    const int lit = Brightness(AtFraction(0.5f, 0.5f));
    // Half a turn about y makes the light shine along -z, onto the far side, so the visible face
    // keeps only the ambient light.
    sun->GetTransform()->SetEulerAngles({0, 180, 0});
    DrawFrames(1);
    const int unlit = Brightness(AtFraction(0.5f, 0.5f));
    EXPECT_GT(lit, unlit + 200);
    EXPECT_GT(unlit, 0);  // ambient
}

TEST_F(SceneDraw, ACameraIsLitByTheFirstDirectionalLightOnALayerItDrawsElseByTheFirstOne) {
    Camera* camera = MakeCamera("Camera", Color::Black());
    MeshRenderer* box = MakeBox("Standard/Lit", Color::White());
    // The scene's sun comes first and shines away from the face the camera sees; the preview's own
    // light, on layer 7, shines onto it.
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetEulerAngles({0, 180, 0});
    SceneObject* key = SceneObject::Create("PreviewKey");
    key->SetLayer(7);
    key->AddComponent<Light>();
    DrawFrames(1);
    const int bySun = Brightness(AtFraction(0.5f, 0.5f));

    box->Owner()->SetLayer(7);
    camera->SetCullingMask(1u << 7);
    DrawFrames(1);
    const int byKey = Brightness(AtFraction(0.5f, 0.5f));
    EXPECT_GT(byKey, bySun + 200) << "the preview camera takes the light of its own layer";

    // No light on a drawn layer: the first one lights it, as before.
    key->SetLayer(3);
    DrawFrames(1);
    EXPECT_NEAR(Brightness(AtFraction(0.5f, 0.5f)), bySun, 6);
}

TEST_F(SceneDraw, PropertyBlocksOverrideTheSharedMaterialUntilCleared) {
    MakeCamera("Camera", Color::Black());
    MeshRenderer* box = MakeBox("Standard/Unlit", Color::Red());
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color::Yellow());
    box->SetPropertyBlock(block);
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 255, 0));
    // An empty block removes the override. Red returns because the block never changed the
    // material itself.
    box->SetPropertyBlock(MaterialPropertyBlock{});
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 0, 0));
}

TEST_F(SceneDraw, TranslucentColoursBlendWithWhatLiesBehind) {
    MakeCamera("Camera", Color::Blue());
    MakeBox("Standard/Unlit", {1, 0, 0, 0.5f});
    DrawFrames(1);
    // Half of red over half of blue gives about 128 in each channel.
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 128, 0, 128, 8));
}

TEST_F(SceneDraw, AnEnabledOutlineRingsTheBodyEvenBehindAWall) {
    MakeCamera("Camera", Color::Black());
    MeshRenderer* body = MakeBox("Standard/Unlit", Color::Red());
    auto* outline = body->Owner()->AddComponent<Outline>();
    outline->SetColor(Color::Green());
    outline->SetWidth(4);
    // The first picture is taken without the outline, to show that the pixel above the box is
    // black until the outline is switched on.
    outline->SetEnabled(false);
    MeshRenderer* wall = MakeBox("Standard/Unlit", Color::Blue());
    wall->GetTransform()->SetPosition({0, 0, -2});
    // The wall is half as high as the box but nearer. Its front is 2.95 from the camera against
    // 4.5 for the box, so it looks about 0.76 times as high and ends near y 103, below the box's
    // edge at 107.
    wall->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.1f});
    // The box's top edge is at about 107 px; the wall hides the box's centre.
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(At(160, 110), 0, 0, 0));
    EXPECT_TRUE(PixelNear(At(160, 90), 0, 0, 255));
    outline->SetEnabled(true);
    DrawFrames(1);
    // The 4 px ring reaches from about 107 to 111, so y 110 lies within it.
    EXPECT_TRUE(PixelNear(At(160, 110), 0, 255, 0));
    // Inside the silhouette the wall still shows.
    EXPECT_TRUE(PixelNear(At(160, 90), 0, 0, 255));
}

TEST_F(SceneDraw, ParticlesShowAsBillboardsWhileTheSystemHasParticles) {
    MakeCamera("Camera", Color::Black());
    SceneObject* o = SceneObject::Create("Sparks");
    auto* particles = o->AddComponent<ParticleSystem>();
    // Clearing matters as well as stopping: particles already emitted would spoil the count of
    // zero below.
    particles->Stop(true, ParticleStop::StopEmittingAndClear);  // it started playing when enabled
    // Without speed the particles stay where they are emitted, in the camera's view.
    particles->SetStartSpeed({0, 0});
    particles->SetStartSize({1, 1});
    particles->SetStartLifetime({1, 1});
    particles->SetStartColor(Color::White());
    DrawFrames(1);
    auto lit = [](Pixel p) { return p.r > 60; };
    EXPECT_EQ(Count(0, 0, width, height, lit), 0);
    // Emits by hand, which works although the system is stopped.
    particles->Emit(3);
    DrawFrames(1);
    EXPECT_GT(Count(0, 0, width, height, lit), 50);
    // Past their lifetime the model has none left, and nothing shows.
    DrawFrames(70);
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_EQ(Count(0, 0, width, height, lit), 0);
}

TEST_F(SceneDraw, LinesDrawAsStripsThroughTheirPoints) {
    MakeCamera("Camera", Color::Black());
    SceneObject* o = SceneObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}});
    line->SetWidth(0.2f);
    line->SetColors(Color::Cyan(), Color::Cyan());
    DrawFrames(1);
    // The line ends at the origin, the centre of the screen. So 0.42 lies on it, 0.58 is the same
    // distance beyond its end, and the last check is well above its 0.2 width.
    EXPECT_TRUE(PixelNear(AtFraction(0.42f, 0.5f), 0, 255, 255));
    EXPECT_TRUE(PixelNear(AtFraction(0.58f, 0.5f), 0, 0, 0));
    EXPECT_TRUE(PixelNear(AtFraction(0.42f, 0.62f), 0, 0, 0));
}

}  // namespace

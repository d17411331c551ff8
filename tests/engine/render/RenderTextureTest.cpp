// Render textures: sizes and buffer formats, device lifetime through the backend, camera targets; what the
// render model hands the backend each frame and what the null backend records of each camera's draw.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderNull.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/support/WorldFixture.h"

using Engine::RenderTexture;

class RenderTextures : public WorldTest {
protected:
    // Installing a null backend selects the null one, which the assert confirms. The tests then
    // read their counts through this pointer.
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Render::InstallBackend(nullptr);
        null = Engine::Render::NullBackend();
        ASSERT_NE(null, nullptr);
    }
    Engine::NullRenderBackend* null = nullptr;
};

TEST_F(RenderTextures, CreateAndReleaseGoThroughTheBackendOnceEach) {
    auto texture = std::make_shared<RenderTexture>(1024, 1024, 16);
    EXPECT_EQ(texture->Width(), 1024);
    EXPECT_EQ(texture->DepthBits(), 16);
    EXPECT_EQ(texture->ColorBits(), 32);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(texture->Create());
    // A second Create still reports success but makes nothing new, so the live count below is 1,
    // not 2.
    EXPECT_TRUE(texture->Create());
    EXPECT_EQ(null->LiveRenderTextures(), 1);
    EXPECT_NE(texture->BackendHandle(), 0u);
    texture->Release();
    // Releasing twice is harmless: the count ends at 0 and doesn't drop to -1.
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(null->LiveRenderTextures(), 0);

    // Dropping a created texture releases it.
    texture->Create();
    texture.reset();
    EXPECT_EQ(null->LiveRenderTextures(), 0);
}

TEST_F(RenderTextures, SizesAndDepthBitsAreMadeValid) {
    // Width and height are raised to at least 1, so both 0 and -5 become 1.
    EXPECT_EQ(RenderTexture(0, -5).Width(), 1);
    EXPECT_EQ(RenderTexture(0, -5).Height(), 1);
    EXPECT_EQ(RenderTexture(8, 8, 0).DepthBits(), 0);
    // Depth moves to a supported value: 8 goes up to 16 and 32 comes down to 24, while 0 stays 0.
    EXPECT_EQ(RenderTexture(8, 8, 8).DepthBits(), 16);
    EXPECT_EQ(RenderTexture(8, 8, 32).DepthBits(), 24);
}

TEST_F(RenderTextures, ACameraKeepsItsTargetAliveAndTheBackendSeesWhatIsEnabled) {
    auto* camera = Engine::SceneObject::Create("Preview")->AddComponent<Engine::Camera>();
    {
        auto texture = std::make_shared<RenderTexture>(256, 128);
        texture->Create();
        // The local pointer ends with this block, so from here on the camera's own share is what
        // keeps the texture created.
        camera->SetTargetTexture(texture);
    }
    ASSERT_TRUE(camera->TargetTexture());
    EXPECT_TRUE(camera->TargetTexture()->IsCreated());
    // The aspect follows the target texture: 256 / 128 = 2.
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);

    Engine::SceneObject* body = Engine::SceneObject::Create("Bot");
    auto* outline = body->AddComponent<Engine::Outline>();
    auto* renderer = body->AddComponent<Engine::MeshRenderer>();
    auto* light = Engine::SceneObject::Create("Sun")->AddComponent<Engine::Light>();
    Engine::RenderSystem& system = Engine::RenderSystem::Get();
    EXPECT_EQ(system.Outlines(), (std::vector<Engine::Outline*>{outline}));
    EXPECT_EQ(system.Renderers(), (std::vector<Engine::Renderer*>{renderer}));
    EXPECT_EQ(system.Lights(), (std::vector<Engine::Light*>{light}));
    // The two lists shrink for different reasons: the outline is disabled itself, while the
    // renderer stays enabled on an object that turns inactive.
    outline->SetEnabled(false);
    body->SetActive(false);
    EXPECT_TRUE(system.Outlines().empty());
    EXPECT_TRUE(system.Renderers().empty());

    Frames(1);
    // The size is asserted before the index below is used. The camera list holds one entry after
    // one frame.
    ASSERT_EQ(null->DrawnCameras().size(), 1u);
    EXPECT_EQ(null->DrawnCameras()[0].Get(), camera);
    EXPECT_GT(null->FramesDrawn(), 0);
}

TEST_F(RenderTextures, TheNullBackendRecordsWhatEachCameraDrewIntoWhichTarget) {
    // A preview camera at the origin looking along +z that draws only layer 7 into a texture it creates
    // on its first draw, and a screen camera that leaves layer 7 out.
    auto* preview = Engine::SceneObject::Create("PreviewCamera")->AddComponent<Engine::Camera>();
    preview->SetCullingMask(1u << 7);
    auto texture = std::make_shared<RenderTexture>(64, 64);
    preview->SetTargetTexture(texture);
    auto* screen = Engine::SceneObject::Create("MenuCamera")->AddComponent<Engine::Camera>();
    screen->SetCullingMask(~(1u << 7));
    screen->SetDepth(-1);

    auto makeRenderer = [](const char* name, int layer, bool withMesh) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->SetLayer(layer);
        auto* r = o->AddComponent<Engine::MeshRenderer>();
        if (withMesh) r->SetMesh(Engine::Mesh::MakeBox());
        return r;
    };
    Engine::Renderer* gun = makeRenderer("Gun", 7, true);
    Engine::Renderer* hiddenGun = makeRenderer("OtherGun", 7, true);
    hiddenGun->Owner()->SetActive(false);
    makeRenderer("NoMesh", 7, false);
    // Outside the preview camera's view volume: behind it, and beyond its far plane.
    makeRenderer("Behind", 7, true)->GetTransform()->SetPosition({0, 0, -10});
    makeRenderer("FarAway", 7, true)->GetTransform()->SetPosition({0, 0, 5000});
    Engine::Renderer* floor = makeRenderer("Floor", 0, true);

    Frames(1);
    EXPECT_TRUE(texture->IsCreated()) << "a target is made before it is drawn into";
    ASSERT_EQ(null->Draws().size(), 2u);
    EXPECT_EQ(null->Draws()[0].camera.Get(), screen);
    EXPECT_TRUE(null->Draws()[0].toScreen);
    EXPECT_EQ(null->Draws()[1].target.lock(), texture);
    EXPECT_FALSE(null->Draws()[1].toScreen);
    EXPECT_EQ(null->DrawnInto(texture.get()), (std::vector<Engine::Renderer*>{gun}));
    EXPECT_EQ(null->DrawnInto(nullptr), (std::vector<Engine::Renderer*>{floor}));

    // The record is of the last frame only: a model switched off leaves the texture's list.
    gun->Owner()->SetActive(false);
    hiddenGun->Owner()->SetActive(true);
    Frames(1);
    EXPECT_EQ(null->DrawnInto(texture.get()), (std::vector<Engine::Renderer*>{hiddenGun}));
    EXPECT_TRUE(null->DrawnInto(std::make_shared<RenderTexture>(8, 8).get()).empty());
}

TEST_F(RenderTextures, TheRecordsKeepWhatTheFrameSawWhenTheSceneChangesBeforeTheyAreRead) {
    auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 0, 5});
    auto* renderer = crate->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(Engine::Mesh::MakeBox());

    Frames(1);
    // Out of view, on a layer the camera leaves out, and the camera turned away: none of it was so when
    // the frame drew.
    crate->GetTransform()->SetPosition({0, 0, -5});
    crate->SetLayer(3);
    camera->SetCullingMask(~(1u << 3));
    camera->GetTransform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(null->DrawnInto(nullptr), (std::vector<Engine::Renderer*>{renderer}));
    ASSERT_EQ(null->Draws().size(), 1u);
    EXPECT_EQ(null->Draws()[0].renderers.size(), 1u);

    // The next frame sees the crate behind the camera again, on a layer it leaves out.
    Frames(1);
    EXPECT_TRUE(null->DrawnInto(nullptr).empty());
    crate->SetLayer(0);
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (std::vector<Engine::Renderer*>{renderer}));
}

// The frame's renderers are kept from frame to frame and each one's pose read again only when it moved:
// a parent's move, a new parent, a renderer enabled between the frames and one switched off must all show
// in the next frame's records.
TEST_F(RenderTextures, EachFrameRecordsTheRenderersAsTheyAreThen) {
    Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
    auto makeRenderer = [](const char* name, Engine::SceneObject* parent, Engine::Vector3 at) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        auto* r = o->AddComponent<Engine::MeshRenderer>();
        r->SetMesh(Engine::Mesh::MakeBox());
        return r;
    };
    Engine::SceneObject* cart = Engine::SceneObject::Create("Cart");
    Engine::Renderer* crate = makeRenderer("Crate", nullptr, {0, 0, 5});
    Engine::Renderer* late = makeRenderer("Late", nullptr, {1, 0, 5});
    late->SetEnabled(false);
    Engine::Renderer* load = makeRenderer("Load", cart, {0, 0, 5});
    Engine::Renderer* last = makeRenderer("Last", nullptr, {-1, 0, 5});
    using List = std::vector<Engine::Renderer*>;
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{crate, load, last}));

    // Unchanged frames keep the same records.
    Frames(2);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{crate, load, last}));

    // The cart carries its load behind the camera; the load's own pose is untouched.
    cart->GetTransform()->SetPosition({0, 0, -20});
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{crate, last}));

    // Enabled last, so drawn last; the crate switched off drops out and the others move up one place.
    late->SetEnabled(true);
    crate->SetEnabled(false);
    cart->GetTransform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{load, last, late}));

    // Moving the one at the end of the list out of view.
    late->GetTransform()->SetPosition({1, 0, -5});
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{load, last}));

    // The load put on another cart behind the camera, its local pose kept.
    Engine::SceneObject* away = Engine::SceneObject::Create("AwayCart");
    away->GetTransform()->SetPosition({0, 0, -20});
    load->GetTransform()->SetParent(away->GetTransform(), false);
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{last}));
    load->GetTransform()->SetParent(cart->GetTransform(), false);
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{load, last}));

    // Two renderers on one object: switching off the first leaves the second in its place.
    Engine::SceneObject* pair = Engine::SceneObject::Create("Pair");
    pair->GetTransform()->SetPosition({0, 1, 5});
    auto* front = pair->AddComponent<Engine::MeshRenderer>();
    front->SetMesh(Engine::Mesh::MakeBox());
    auto* back = pair->AddComponent<Engine::MeshRenderer>();
    back->SetMesh(Engine::Mesh::MakeBox());
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{load, last, front, back}));
    front->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(null->DrawnInto(nullptr), (List{load, last, back}));
}

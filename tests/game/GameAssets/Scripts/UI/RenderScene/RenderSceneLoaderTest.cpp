// The preview loader on small templates: while enabled it owns a texture shown in its view and a preview
// instance, moved by its offset, whose camera draws into that texture; disabling takes all of it back, and
// enabling again starts afresh. A template without a RenderScene is reported and leaves nothing behind.

#include "GameAssets/Scripts/UI/RenderScene/RenderSceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameAssets/Scripts/UI/RenderScene/RenderScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderNull.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"
#include "tests/support/WorldFixture.h"

namespace {

// The culling mask 128 is 1 << 7, which matches layer 7 of the preview's objects, so the camera
// draws that layer alone. sceneCamera refers to the child by its id.
constexpr const char* kPreviewNode = R"({
    "id": 1, "name": "Preview", "layer": 7, "transform": {"localPosition": {"x": 0, "y": -50, "z": 3}},
    "components": [{"type": "RenderScene", "sceneCamera": 2}],
    "children": [{"id": 2, "name": "Camera", "layer": 7,
                  "components": [{"type": "Camera", "cullingMask": 128}]}]
})";

constexpr const char* kNoSceneNode = R"({"id": 1, "name": "JustAModel", "layer": 7})";

}  // namespace

// The null backend records draws and counts live textures, which lets the tests check what the
// loader gives back without a graphics device.
class RenderSceneLoaders : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Render::InstallBackend(nullptr);
        render = Engine::Render::NullBackend();
        Engine::SceneObject* view = Engine::SceneObject::Create("View");
        image = view->AddComponent<Engine::RawImage>();
        // The view is switched off before the loader is added, so the loader is first enabled by a
        // test, after its template, size and offset are set.
        view->SetActive(false);
        loader = view->AddComponent<Morvent::RenderSceneLoader>();
        loader->rawImage = image;
        loader->resolution = {256, 128};
        loader->offset = 1000;
    }
    // The base teardown runs before the backend is replaced, so what it still releases goes to the
    // backend the test has used.
    void TearDown() override {
        WorldTest::TearDown();
        Engine::Render::InstallBackend(nullptr);
    }
    static std::shared_ptr<Engine::ObjectTemplate> Template(const char* node, const char* path) {
        std::string error;
        auto made = Engine::ObjectTemplate::FromNode(ScreenFixture::Parse(node), path, error);
        EXPECT_TRUE(made) << error;
        return made;
    }

    Engine::NullRenderBackend* render = nullptr;
    Engine::RawImage* image = nullptr;
    Morvent::RenderSceneLoader* loader = nullptr;
};

TEST_F(RenderSceneLoaders, WhileEnabledTheLoaderOwnsATextureShownInItsViewAndAnInstanceDrawingIntoIt) {
    loader->renderSceneTemplate = Template(kPreviewNode, "Tests/Preview");
    // The second round repeats every check after a disable, so state left over from the first
    // round would show up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        loader->Owner()->SetActive(true);
        // This copy keeps the texture object alive after the loader lets go of it, so the test can
        // still ask whether it is created.
        const std::shared_ptr<Engine::RenderTexture> texture = loader->RenderTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), 256);
        EXPECT_EQ(texture->Height(), 128);
        EXPECT_EQ(texture->DepthBits(), 16);
        EXPECT_TRUE(texture->IsCreated());
        EXPECT_EQ(image->GetTexture(), texture);
        Morvent::RenderScene* scene = loader->GetRenderScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->SceneCamera()->TargetTexture(), texture);
        const Engine::Vector3 at = scene->GetTransform()->Position();
        // The offset is added to x alone: the template's (0, -50, 3) becomes (1000, -50, 3).
        EXPECT_FLOAT_EQ(at.x, 1000);
        EXPECT_FLOAT_EQ(at.y, -50);
        EXPECT_FLOAT_EQ(at.z, 3);
        EXPECT_EQ(scene->Owner()->Parent(), nullptr) << "a root of the active scene";
        Frames(1);
        // One draw in the frame means that the preview's camera is the only one drawing, and its
        // target must be the loader's texture.
        ASSERT_EQ(render->Draws().size(), 1u);
        EXPECT_EQ(render->Draws()[0].target.lock(), texture);

        loader->Owner()->SetActive(false);
        EXPECT_EQ(image->GetTexture(), nullptr);
        EXPECT_EQ(loader->RenderTexture(), nullptr);
        EXPECT_EQ(loader->GetRenderScene(), nullptr);
        EXPECT_FALSE(texture->IsCreated());
        // The loader's own references are cleared at once, while the instance is looked for after
        // one more frame, when its destruction has taken effect.
        Frames(1);
        EXPECT_TRUE(world->FindAll<Morvent::RenderScene>().empty());
        // The count is zero although the local pointer still holds the texture, so disabling must
        // release it explicitly and not rely on the last reference going away.
        EXPECT_EQ(render->LiveRenderTextures(), 0);
    }
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(RenderSceneLoaders, ATemplateWithoutARenderSceneIsReportedAndLeavesNothingBehind) {
    loader->renderSceneTemplate = Template(kNoSceneNode, "Tests/NotAPreview");
    loader->Owner()->SetActive(true);
    EXPECT_EQ(loader->GetRenderScene(), nullptr);
    // Exactly one error is expected, and its text has to contain the template's path so that the
    // faulty asset can be found.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
    EXPECT_NE(log->Lines().back().text.find("Tests/NotAPreview"), std::string::npos)
        << log->Lines().back().text;
    Frames(1);
    // The instance made from the unsuitable template must be removed as well, and a frame is run
    // first so that its destruction can complete.
    EXPECT_EQ(world->FindObject("JustAModel"), nullptr);
    // Disabling after a failed load must also work, with no preview instance to take back; the
    // texture count is read after it.
    loader->Owner()->SetActive(false);
    EXPECT_EQ(render->LiveRenderTextures(), 0);
}

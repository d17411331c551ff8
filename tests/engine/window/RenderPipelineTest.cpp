// Render scale and multisampling from the quality settings' pipeline, as the GLES renderer applies them: the
// screen's cameras draw into an offscreen target of the scaled size with the sample count (clamped to what
// the device offers), which is resolved onto the screen before the canvases draw at the screen's own size.
// A white square turned 20 degrees on black shows the effect: without multisampling its edges are hard
// steps, with it the edge pixels take shades of grey, and at a low render scale the edges spread over
// several screen pixels. The test window is 320 x 180.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/window/WindowFixture.h"

using namespace Engine;

namespace {

class RenderPipeline : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        QualitySettings::ResetToDefaults();
        if (!window) return;
        SceneObject* cameraObject = SceneObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -5});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetClearMode(CameraClear::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        SceneObject* square = SceneObject::Create("Square");
        square->GetTransform()->SetLocalScale({3, 3, 0.1f});
        square->GetTransform()->SetEulerAngles({0, 0, 20});
        auto* renderer = square->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Primitive(PrimitiveMesh::Box));
        auto material = std::make_shared<Material>(Shader::Find("Standard/Unlit"));
        material->SetMainColor(Color::White());
        renderer->SetSharedMaterial(material);
    }
    void TearDown() override {
        QualitySettings::ResetToDefaults();
        DrawTest::TearDown();
    }
    static bool Grey(Pixel p) { return p.r > 24 && p.r < 231; }
    // Grey pixels in the whole picture, and in the ten rows through the middle (each crosses the square's
    // left and right edge once).
    int GreyPixels() const { return Count(0, 0, width, height, Grey); }
    int GreyInMiddleRows() const { return Count(0, height / 2 - 5, width, height / 2 + 5, Grey); }
    GlRenderBackend::SceneTargetInfo Target() const { return window->Backend().LastSceneTarget(); }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RenderPipeline, AtFullScaleWithoutMultisamplingTheCamerasDrawStraightToTheScreenWithHardEdges) {
    DrawFrames(1);
    const auto target = Target();
    EXPECT_FALSE(target.offscreen);
    EXPECT_EQ(target.width, 320);
    EXPECT_EQ(target.height, 180);
    EXPECT_EQ(target.samples, 1);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 255, 255));
    EXPECT_EQ(GreyPixels(), 0);
    EXPECT_EQ(GreyInMiddleRows(), 0);
}

TEST_F(RenderPipeline, MultisamplingDrawsIntoATargetWithThatManySamplesAndSmoothsTheEdges) {
#ifdef MORVENT_APP_EMULATOR
    GTEST_SKIP() << "The software renderer crashes drawing multisampled targets through the emulator.";
#endif
    const int asked = std::min(4, window->Backend().MaxSamples());
    if (asked < 2) GTEST_SKIP() << "This GLES device has no multisampling.";
    QualitySettings::SetMsaaSampleCount(4);
    DrawFrames(1);
    const auto target = Target();
    EXPECT_TRUE(target.offscreen);
    EXPECT_EQ(target.width, 320);
    EXPECT_EQ(target.height, 180);
    EXPECT_GE(target.samples, asked);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 255, 255));
    // The square's edge is about 380 pixels long; nearly every pixel it crosses is partly covered.
    EXPECT_GT(GreyPixels(), 200);
    // Crossing an edge takes a pixel or two of grey, not more: the picture keeps the screen's resolution.
    EXPECT_GE(GreyInMiddleRows(), 10);
    EXPECT_LE(GreyInMiddleRows(), 40);
}

TEST_F(RenderPipeline, SampleCountsAreClampedToWhatTheDeviceOffers) {
#ifdef MORVENT_APP_EMULATOR
    GTEST_SKIP() << "The software renderer crashes drawing multisampled targets through the emulator.";
#endif
    QualitySettings::SetMsaaSampleCount(64);  // the pipeline keeps 8
    DrawFrames(1);
    const int max = window->Backend().MaxSamples();
    const auto target = Target();
    EXPECT_EQ(target.offscreen, max > 1);
    EXPECT_GE(target.samples, std::min(8, max));
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 255, 255)) << "the picture still shows";
}

TEST_F(RenderPipeline, ALowerRenderScaleDrawsTheCamerasSmallerAndSpreadsTheirEdgesOnTheScreen) {
    QualitySettings::SetRenderScale(0.25f);
    DrawFrames(1);
    const auto target = Target();
    EXPECT_TRUE(target.offscreen);
    EXPECT_EQ(target.width, 80);
    EXPECT_EQ(target.height, 45);
    EXPECT_EQ(target.samples, 1);
    EXPECT_TRUE(PixelNear(AtFraction(0.5f, 0.5f), 255, 255, 255));
    EXPECT_TRUE(PixelNear(AtFraction(0.02f, 0.5f), 0, 0, 0));
    // Each pixel of the target is four screen pixels wide: an edge fades over several of them.
    EXPECT_GE(GreyInMiddleRows(), 60);

    QualitySettings::SetRenderScale(1.5f);
    DrawFrames(1);
    EXPECT_EQ(Target().width, 480);
    EXPECT_EQ(Target().height, 270);
}

TEST_F(RenderPipeline, TheCanvasesDrawAtTheScreensOwnSizeWhateverTheRenderScale) {
    QualitySettings::SetRenderScale(0.25f);
    SceneObject* canvasObject = CreateUiObject("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    SceneObject* bar = CreateUiObject("Bar", canvasObject);
    RectTransform* rect = EnsureRectTransform(bar);
    rect->SetPivot({0, 0});
    // 6 reference pixels per screen pixel: a bar from screen column 101 to 203, rows 10 to 20.
    rect->SetPlacement({0, 0}, {0, 0}, {606, 60}, {612, 60});
    bar->AddComponent<Image>()->SetColor(Color::Red());
    DrawFrames(2);
    auto red = [](Pixel p) { return p.r > 250 && p.g < 5 && p.b < 5; };
    EXPECT_EQ(Count(101, 10, 203, 20, red), 102 * 10) << "the bar's edges stay sharp";
    EXPECT_FALSE(red(At(100, 15)));
    EXPECT_FALSE(red(At(203, 15)));
}

TEST_F(RenderPipeline, AViewportCoversTheSameScreenPartAtAnyRenderScale) {
    QualitySettings::SetRenderScale(0.5f);
    camera->SetViewport({0.5f, 0, 0.5f, 1});
    camera->SetBackgroundColor(Color::Blue());
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.25f, 0.5f), 0, 0, 0)) << "left of the viewport";
    EXPECT_TRUE(PixelNear(AtFraction(0.97f, 0.1f), 0, 0, 255));
    EXPECT_TRUE(PixelNear(AtFraction(0.75f, 0.5f), 255, 255, 255)) << "the square, centred in the viewport";
}

// Cameras: projection between world, viewport and screen, rays from screen points, the main-camera rule and
// the drawing order handed to the backend.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderNull.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "tests/support/WorldFixture.h"

using Engine::Camera;
using Engine::Quaternion;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Screen;
using Engine::Vector3;

namespace {

// Compares each axis on its own with an absolute tolerance. The checks are not fatal, so one
// failure still shows the other axes, and the label tells which call it came from.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

// The screen and the render backend are reached through static calls and outlive any one world, so
// the fixture puts them into a known state for each test.
class Cameras : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::ResetToHeadless();
        // Installing null must leave the null backend in use: the drawing-order test later reads
        // its record through NullBackend().
        Engine::Render::InstallBackend(nullptr);
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Tests outside this fixture use the same screen, so a changed size must not be left
        // behind.
        Screen::ResetToHeadless();
    }
    // The camera becomes enabled when it is added, before it is marked. The order of calls to this
    // helper is therefore the order of enabling, which the main-camera test depends on.
    Camera* MakeCamera(const char* name, bool main = false, float depth = 0) {
        Camera* c = SceneObject::Create(name)->AddComponent<Camera>();
        c->SetMarkedMain(main);
        c->SetDepth(depth);
        return c;
    }
};

TEST_F(Cameras, PointsOnTheViewAxisAndOnTheFrustumEdgesMapToTheirPixels) {
    Camera* c = MakeCamera("Camera");
    c->SetFieldOfView(60);
    // The field of view is vertical, so half of 60 degrees reaches tan(30) * 10 = 5.77 up at depth
    // 10. Times 16/9 that is 10.26 to the right.
    const float top = std::tan(30.0f * Engine::Mathf::Deg2Rad) * 10.0f;
    const float right = top * 1920.0f / 1080.0f;
    ExpectNear(c->WorldToScreenPoint({0, 0, 10}), {960, 540, 10}, 1e-3f, "centre");
    ExpectNear(c->WorldToScreenPoint({0, top, 10}), {960, 1080, 10}, 1e-2f, "top edge");
    // Screen y runs upward: the bottom-left corner of the view is pixel (0, 0) and the top edge is
    // at 1080.
    ExpectNear(c->WorldToScreenPoint({-right, -top, 10}), {0, 0, 10}, 1e-2f, "bottom-left corner");
    // Behind the camera: negative depth and the mirrored projection.
    ExpectNear(c->WorldToScreenPoint({0, top, -10}), {960, 0, -10}, 1e-2f, "behind, mirrored");
    // At depth 0 the perspective division has no result. The expected answer is the screen centre
    // with depth 0, whatever the sideways offset.
    ExpectNear(c->WorldToScreenPoint({1, 1, 0}), {960, 540, 0}, 1e-3f, "on the camera plane");
}

TEST_F(Cameras, WorldToScreenAndBackRoundTripsAndRaysPassThroughThePoint) {
    Camera* c = MakeCamera("Camera");
    c->SetFieldOfView(70);
    c->SetNearClipPlane(0.05f);
    c->GetTransform()->SetPosition({3, 2, -5});
    // Turning about all three axes, together with an off-centre position, keeps a swapped axis or
    // a wrong sign from cancelling out.
    c->GetTransform()->SetRotation(Quaternion::Euler(15, 40, 5));

    struct Case {
        Vector3 local;  // in the camera's frame: x right, y up, z forward
    };
    // The points reach from just beyond the near plane, 0.06 against 0.05, out to 80 units, and
    // include some behind the camera, where z is negative.
    const std::vector<Case> cases = {
        {{0, 0, 1}},     {{0.5f, -0.3f, 4}}, {{-2, 1.5f, 12}}, {{10, -7, 80}},
        {{0, 0, 0.06f}}, {{0.2f, 0.1f, -3}}, {{-4, 2, -20}},   {{0, 0, -1}},
    };
    for (const Case& k : cases) {
        const Vector3 world = c->GetTransform()->TransformPoint(k.local);
        const Vector3 screen = c->WorldToScreenPoint(world);
        // Screen z is the signed distance along the camera's forward axis in world units, not a
        // normalised depth, and this lets the way back recover the point.
        EXPECT_NEAR(screen.z, k.local.z, 1e-3f)
            << "depth of " << k.local.x << "," << k.local.y << "," << k.local.z;
        // The round trip has to hold for negative depths too: the mirrored pixel together with the
        // negative z leads back to the original point.
        ExpectNear(c->ScreenToWorldPoint(screen), world, 2e-3f, "screen to world");

        const Engine::Ray ray = c->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        // The origin lies on the near plane.
        EXPECT_NEAR(c->GetTransform()->InverseTransformPoint(ray.origin).z, 0.05f, 1e-4f);
        // In front the ray passes through the point; behind, through its mirror image through the camera.
        const Vector3 target =
            k.local.z > 0 ? world
                          : c->GetTransform()->TransformPoint(Vector3{-k.local.x, -k.local.y, -k.local.z});
        // The dot product is the distance along the ray to the spot nearest the target, which is
        // valid because the direction was checked to have length 1. If that spot is the target,
        // the ray passes through it.
        const Vector3 toTarget = target - ray.origin;
        const Vector3 onRay = ray.GetPoint(Vector3::Dot(toTarget, ray.direction));
        ExpectNear(onRay, target, 2e-3f, "ray through point");
    }
}

TEST_F(Cameras, ViewportPointsMapIntoTheCameraPixelRectangle) {
    Camera* c = MakeCamera("Camera");
    c->SetViewport(Rect(0.5f, 0.25f, 0.5f, 0.5f));
    const Rect r = c->PixelRect();
    // The fractions apply to the 1920 x 1080 output: x = 0.5 * 1920 = 960, y = 0.25 * 1080 = 270,
    // and the size is half of each side.
    EXPECT_EQ(r, Rect(960, 270, 960, 540));
    EXPECT_FLOAT_EQ(c->Aspect(), 960.0f / 540.0f);
    ExpectNear(c->ViewportToScreenPoint({0, 0, 7}), {960, 270, 7}, 1e-4f, "origin");
    ExpectNear(c->ViewportToScreenPoint({1, 1, 0}), {1920, 810, 0}, 1e-4f, "far corner");
    // The point is placed within the camera's rectangle and not the whole screen: 960 + 0.25 * 960
    // = 1200 and 270 + 0.5 * 540 = 540. Depth passes through unchanged, even when negative.
    ExpectNear(c->ViewportToScreenPoint({0.25f, 0.5f, -2}), {1200, 540, -2}, 1e-4f, "inside");
    ExpectNear(c->ScreenToViewportPoint({1200, 540, -2}), {0.25f, 0.5f, -2}, 1e-6f, "back");
    // A viewport reaching past the output is clipped to it.
    c->SetViewport(Rect(-0.5f, 0.5f, 1.0f, 1.0f));
    // Across, the viewport runs from -0.5 to 0.5 and keeps 0 to 960. Upward it runs from 0.5 to
    // 1.5 and keeps 540 to 1080. Clipping shortens the rectangle instead of shifting it.
    EXPECT_EQ(c->PixelRect(), Rect(0, 540, 960, 540));
}

TEST_F(Cameras, ATargetTextureReplacesTheScreenAsTheOutput) {
    Camera* c = MakeCamera("Camera");
    c->SetTargetTexture(std::make_shared<Engine::RenderTexture>(1024, 512));
    EXPECT_EQ(c->PixelRect(), Rect(0, 0, 1024, 512));
    // The same projection now uses the texture's size, so the view axis lands on (512, 256).
    ExpectNear(c->WorldToScreenPoint({0, 0, 3}), {512, 256, 3}, 1e-3f, "centre of the texture");
    // Clearing the texture must bring the screen size back without any other call.
    c->SetTargetTexture(nullptr);
    EXPECT_EQ(c->OutputWidth(), 1920);
}

TEST_F(Cameras, TheMainCameraIsTheMarkedEnabledCameraEnabledLast) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera("A", true);
    Camera* b = MakeCamera("B", true);
    Camera* plain = MakeCamera("Plain", false);
    // The unmarked camera was enabled after B, so being the last enabled is not enough without the
    // mark.
    EXPECT_EQ(Camera::Main(), b);

    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), a);
    b->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), b);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), a) << "re-enabling makes it the last enabled";

    // The camera's own enabled flag is untouched here; switching off its object is enough to take
    // it out of the choice.
    a->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), b) << "an inactive object's camera is not enabled";
    // The object is not removed until later, but the lookup has to pass over it from this moment,
    // with no frame in between.
    Engine::Destroy(b->Owner());
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera marked for destruction is skipped at once";
    // The mark takes effect at once on a camera that is already enabled, without enabling it
    // again.
    plain->SetMarkedMain(true);
    EXPECT_EQ(Camera::Main(), plain);
    // Running a frame lets the pending destruction finish, and the answer must not change when B
    // is really gone.
    Frames(1);
    EXPECT_EQ(Camera::Main(), plain);
}

TEST_F(Cameras, CamerasDrawInDepthOrderAndInactiveOnesDrawNothing) {
    // Cameras are created out of depth order, so drawing them in creation order would fail. The
    // two left out have the highest depths, 5 and 6, and would show up last if they were drawn.
    Camera* overlay = MakeCamera("Overlay", false, 1);
    Camera* main = MakeCamera("Main", true, 0);
    Camera* backdrop = MakeCamera("Backdrop", false, -1);
    Camera* tie = MakeCamera("Tie", false, 0);
    Camera* hidden = MakeCamera("Hidden", false, 5);
    hidden->Owner()->SetActive(false);
    Camera* off = MakeCamera("Off", false, 6);
    off->SetEnabled(false);

    Frames(1);
    Engine::NullRenderBackend* null = Engine::Render::NullBackend();
    // A fatal check, since the record of drawn cameras is read through this pointer next.
    ASSERT_NE(null, nullptr);
    std::vector<Camera*> drawn;
    for (const auto& ref : null->DrawnCameras()) drawn.push_back(ref.Get());
    // Depths run -1, 0, 0, 1. Main and Tie share depth 0 and keep the order in which they were
    // created.
    EXPECT_EQ(drawn, (std::vector<Camera*>{backdrop, main, tie, overlay}));
}

TEST(Screens, HeadlessScreenIsTheUiReferenceSize) {
    Screen::ResetToHeadless();
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(Screen::CurrentResolution(), (Engine::Resolution{1920, 1080, {60, 1}}));
}

TEST(Screens, ResolutionsAreAscendingWithExactRationalRates) {
    Screen::ResetToHeadless();
    // The list is given out of order on purpose and comes back sorted by width, then height, then
    // refresh rate. Six entries go in and five come out.
    Screen::SetResolutions({
        {1920, 1080, {120, 1}},
        {1280, 720, {60000, 1001}},
        {1920, 1080, {60, 1}},
        {1280, 720, {60, 1}},
        {1920, 1080, {240, 2}},  // the same rate as 120/1: dropped as a duplicate
        {1920, 720, {60, 1}},
    });
    const std::vector<Engine::Resolution> expected = {
        {1280, 720, {60000, 1001}}, {1280, 720, {60, 1}},   {1920, 720, {60, 1}},
        {1920, 1080, {60, 1}},      {1920, 1080, {120, 1}},
    };
    EXPECT_EQ(Screen::Resolutions(), expected);
    // 60000 / 1001 is 59.94, just under 60, which is why that mode sorts ahead of the plain 60 Hz
    // one.
    EXPECT_NEAR(Screen::Resolutions()[0].refreshRate.Value(), 59.94, 1e-3);
    // Compared as fractions, 60000 * 1 is less than 60 * 1001 = 60060, so the two rates stay
    // distinct without any rounding.
    EXPECT_TRUE((Engine::RefreshRate{60000, 1001} < Engine::RefreshRate{60, 1}));
    EXPECT_EQ((Engine::RefreshRate{120, 2}), (Engine::RefreshRate{60, 1}));
    Screen::ResetToHeadless();
}

TEST(Screens, SetResolutionChangesSizeAndModeAndRejectsEmptySizes) {
    Screen::ResetToHeadless();
    // Capturing starts before the valid changes, so finding a single line at the end also shows
    // that those logged nothing.
    Engine::LogCapture log;
    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::GetFullScreenMode(), Engine::FullScreenMode::Windowed);
    EXPECT_EQ(Screen::CurrentResolution().refreshRate, (Engine::RefreshRate{60, 1})) << "rate kept";
    Screen::SetResolution(2560, 1440, Engine::FullScreenMode::ExclusiveFullScreen, {144, 1});
    EXPECT_EQ(Screen::CurrentResolution(), (Engine::Resolution{2560, 1440, {144, 1}}));

    // One zero side rejects the whole request: the earlier size stays and one error is logged.
    Screen::SetResolution(0, 720, true);
    EXPECT_EQ(Screen::Width(), 2560);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);

    // The count is held to the range 0 to 4: -3 becomes 0 and 9 becomes 4.
    Screen::SetVSyncCount(-3);
    EXPECT_EQ(Screen::VSyncCount(), 0);
    Screen::SetVSyncCount(9);
    EXPECT_EQ(Screen::VSyncCount(), 4);
    Screen::ResetToHeadless();
}

// The main camera is looked up through the running world's render system, kept between calls: it must
// follow the running world, a render system made later, and a world ended and another made in its place.
TEST(RenderSystemLookup, FollowsTheRunningWorldAndForgetsAnEndedOne) {
    // Held by pointer so that the test can end this world partway through, by resetting it, while
    // it goes on making others.
    auto outer = std::make_unique<Engine::World>();
    outer->CreateScene("Scenes/Outer", "Outer");
    Camera* outerCamera = Engine::SceneObject::Create("Main")->AddComponent<Camera>();
    outerCamera->SetMarkedMain(true);
    EXPECT_EQ(Camera::Main(), outerCamera);
    {
        // Making a second world turns it into the running one, so the marked camera of the outer
        // world must no longer be found.
        Engine::World inner;
        inner.CreateScene("Scenes/Inner", "Inner");
        EXPECT_EQ(Engine::RenderSystem::Find(), nullptr) << "a world of its own, without a render model yet";
        EXPECT_EQ(Camera::Main(), nullptr);
        Camera* innerCamera = Engine::SceneObject::Create("Main")->AddComponent<Camera>();
        innerCamera->SetMarkedMain(true);
        EXPECT_EQ(Camera::Main(), innerCamera);
    }
    // The inner world ended with its block, so the outer one runs again and its camera must be
    // found once more.
    EXPECT_EQ(Camera::Main(), outerCamera);
    outer.reset();
    EXPECT_EQ(Engine::RenderSystem::Find(), nullptr);

    // A world made where an ended one stood.
    alignas(Engine::World) unsigned char place[sizeof(Engine::World)];
    // Both worlds are built in the same storage, so they have the same address. A lookup that
    // remembered the world by its pointer alone would take the second for the first.
    auto* first = new (place) Engine::World;
    // Get makes the render system if there is none, whereas Find merely looks. This call gives the
    // lookup something to remember.
    Engine::RenderSystem::Get();
    ASSERT_NE(Engine::RenderSystem::Find(), nullptr);
    // A world built by placement new has to be ended by an explicit destructor call, and this must
    // happen before the storage is used again.
    first->~World();
    auto* second = new (place) Engine::World;
    EXPECT_EQ(Engine::RenderSystem::Find(), nullptr);
    second->~World();
}

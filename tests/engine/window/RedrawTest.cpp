// The window draws only frames that can differ from the last one shown: a still screen draws nothing,
// and every kind of change (a visual setting, a move, the hierarchy, input, a due screenshot, live
// particles) makes the next frame draw again.

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/window/WindowFixture.h"

using namespace Engine;

namespace {

class Redraw : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        if (!window) return;
        SceneObject* canvasObject = CreateUiObject("Canvas", nullptr);
        canvasObject->AddComponent<Canvas>();
        canvas = canvasObject;
        back = MakeImage("Back", Rect(0, 0, 1920, 1080), Color::Blue());
        panel = MakeImage("Panel", Rect(0, 0, 960, 540), Color::Red());
        SceneObject* label = CreateUiObject("Label", canvas);
        EnsureRectTransform(label)->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        text = label->AddComponent<Text>();
        text->SetText("Ready");
    }
    Image* MakeImage(const char* name, Rect r, Color color) {
        SceneObject* o = CreateUiObject(name, canvas);
        RectTransform* t = EnsureRectTransform(o);
        t->SetPivot({0, 0});
        t->SetPlacement({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        auto* image = o->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Frames until the screen is still (the first frames lay the canvas out).
    void Settle() { DrawFrames(4); }
    bool Drawn() const { return window->Backend().LastFrameDrawn(); }

    SceneObject* canvas = nullptr;
    Image* back = nullptr;
    Image* panel = nullptr;
    Text* text = nullptr;
};

TEST_F(Redraw, AStillScreenDrawsNothingAndKeepsItsLastPicture) {
    DrawFrames(1);
    EXPECT_TRUE(Drawn());
    EXPECT_GT(window->Backend().LastFrameStats().drawCalls, 0);
    Settle();
    for (int i = 0; i < 3; ++i) {
        DrawFrames(1);
        EXPECT_FALSE(Drawn()) << "still frame " << i;
        EXPECT_EQ(window->Backend().LastFrameStats().drawCalls, 0);
    }
    // The screen still holds the picture of the last drawn frame.
    EXPECT_TRUE(PixelNear(AtFraction(0.25f, 0.25f), 255, 0, 0));
    EXPECT_TRUE(PixelNear(AtFraction(0.75f, 0.75f), 0, 0, 255));
}

TEST_F(Redraw, EveryKindOfChangeDrawsTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"an image colour", [&] { panel->SetColor(Color::Green()); }},
        {"a text", [&] { text->SetText("Go"); }},
        {"a rectangle moved",
         [&] {
             panel->Rectangle()->SetAnchoredPosition({100, 100});
         }},
        {"a transform turned",
         [&] {
             panel->GetTransform()->SetLocalEulerAngles({0, 0, 10});
         }},
        {"an object switched off", [&] { panel->Owner()->SetActive(false); }},
        {"an object switched on", [&] { panel->Owner()->SetActive(true); }},
        {"a component disabled", [&] { back->SetEnabled(false); }},
        {"a component enabled", [&] { back->SetEnabled(true); }},
        {"the drawing order", [&] { panel->Owner()->SetSiblingIndex(0); }},
        {"a new object", [&] { MakeImage("New", Rect(0, 0, 100, 100), Color::White()); }},
        {"an object destroyed", [&] { world->Destroy(panel->Owner()); }},
        {"the screen size", [&] { Screen::SetSize(window->Width(), window->Height()); }},
        {"a redraw asked for", [&] { window->Backend().RequestRedraw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Settle();
        DrawFrames(1);
        ASSERT_FALSE(Drawn());
        c.apply();
        DrawFrames(1);
        EXPECT_TRUE(Drawn());
    }
}

TEST_F(Redraw, WritingTheValuesAlreadyHeldChangesNothing) {
    // Animators holding a finished clip and layouts write their values again every frame.
    SceneObject* group = CreateUiObject("Group", canvas);
    auto* fade = group->AddComponent<CanvasGroup>();
    fade->SetAlpha(0.5f);
    struct Case {
        const char* write;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"an image colour", [&] { panel->SetColor(Color::Red()); }},
        {"a colour's alpha", [&] { panel->SetAlpha(1.0f); }},
        {"a text", [&] { text->SetText("Ready"); }},
        {"a group alpha", [&] { fade->SetAlpha(0.5f); }},
        {"a local position",
         [&] { back->GetTransform()->SetLocalPosition(back->GetTransform()->LocalPosition()); }},
        {"a local rotation",
         [&] { back->GetTransform()->SetLocalRotation(back->GetTransform()->LocalRotation()); }},
        {"a local scale", [&] { back->GetTransform()->SetLocalScale(back->GetTransform()->LocalScale()); }},
        {"a placement",
         [&] {
             panel->Rectangle()->SetPlacement({0, 0}, {0, 0}, {0, 0}, {960, 540});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        Settle();
        c.apply();
        DrawFrames(1);
        EXPECT_FALSE(Drawn());
    }
}

TEST_F(Redraw, AChangedColourReachesTheScreenOnTheNextFrame) {
    Settle();
    panel->SetColor(Color::Green());
    DrawFrames(1);
    EXPECT_TRUE(PixelNear(AtFraction(0.25f, 0.25f), 0, 255, 0));
}

TEST_F(Redraw, SceneSettingsDrawTheNextFrame) {
    SceneObject* eye = SceneObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 0, -5});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearMode(CameraClear::SolidColor);
    SceneObject* box = SceneObject::Create("Box");
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Primitive(PrimitiveMesh::Box));
    auto material = std::make_shared<Material>(Shader::Find("Standard/Unlit"));
    renderer->SetSharedMaterial(material);
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"a camera's background", [&] { camera->SetBackgroundColor(Color::Green()); }},
        {"a material colour", [&] { material->SetMainColor(Color::Red()); }},
        {"a renderer's layer", [&] { box->SetLayer(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Settle();
        DrawFrames(1);
        ASSERT_FALSE(Drawn());
        c.apply();
        DrawFrames(1);
        EXPECT_TRUE(Drawn());
    }
}

TEST_F(Redraw, LiveParticlesDrawEveryFrame) {
    SceneObject* o = SceneObject::Create("Sparks");
    auto* sparks = o->AddComponent<ParticleSystem>();
    Settle();
    for (int i = 0; i < 3; ++i) {
        DrawFrames(1);
        EXPECT_TRUE(Drawn()) << "frame " << i;
    }
    sparks->SetEnabled(false);
    DrawFrames(1);
    Settle();
    DrawFrames(1);
    EXPECT_FALSE(Drawn());
}

TEST_F(Redraw, InputAndADueScreenshotDrawTheNextFrame) {
    Settle();
    DrawFrames(1);
    ASSERT_FALSE(Drawn());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    DrawFrames(1);
    EXPECT_TRUE(Drawn());

    Settle();
    DrawFrames(1);
    ASSERT_FALSE(Drawn());
    const std::string file =
        (std::filesystem::temp_directory_path() / ("redraw-" + std::to_string(getpid()) + ".png")).string();
    window->ScheduleScreenshot(world->GetClock().frame + 1, file);
    window->PumpEvents(*world);
    world->RunFrame();
    window->Present(*world);
    EXPECT_TRUE(Drawn());
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

}  // namespace

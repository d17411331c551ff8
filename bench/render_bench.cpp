// Render time per frame with the GLES renderer at 1280 x 720, on whatever GL the machine gives (llvmpipe,
// the software rasteriser, on CI and headless desktops: for the record, not as a gate). Each iteration is
// one whole windowed frame: events, the world's frame (step 9 draws), and waiting for the device.
//   MainMenuScreen: a menu-sized canvas: full-screen backdrop, top bar, player panel with avatar and rank,
//                   six large buttons with icons and labels, three character pictures, ~30 labels.
//   MapWithTenBodies: a 40 x 40 map (floor, walls, cover), ten toon-shaded bodies of six parts each, five
//                   of them outlined, a directional light, a weapon overlay camera, trails and particles,
//                   with the gameplay HUD's canvas on top.
// Without a GLES 3 context the benchmarks report the reason and skip. MORVENT_BENCH_SCREENSHOTS=<folder>
// writes a picture of each scene.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/GlRenderBackend.h"
#include "engine/window/Window.h"

using namespace Engine;

namespace {

// Builds a menu or a small battle scene from code and times complete windowed frames of it, with
// the device's work included. RunFrames drives both cases: it gets the shared window, makes a
// fresh world, calls the scene's build function, warms up and then measures. The window is opened
// once and kept until the process ends, and a failed opening is remembered as null, which makes
// each case skip. Place and Label assemble the canvases, Toon and Part the 3D objects. The build
// functions need the world and its scene to exist first.
Window* BenchWindow() {
    static Window* window = [] {
        // Falls back to SDL's offscreen driver only when neither variable is set, so a desktop or
        // an explicit choice wins. It has to be set before the window opens, since SDL picks its
        // driver when video starts.
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.title = "Morvent render bench";
        return Window::Open(settings).release();
    }();
    return window;
}

// Passing the anchor as both minimum and maximum fixes the element to one point of its parent, so
// size is its real size and does not stretch. The position is an offset from that point: the top
// bar, 120 high, hangs at -60 from the top edge. The element's component is returned, and its
// Owner serves as parent for nested elements.
template <class G>
G* Place(const char* name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = CreateUiObject(name, parent);
    EnsureRectTransform(o)->SetPlacement(anchor, anchor, position, size);
    return o->AddComponent<G>();
}

std::shared_ptr<Sprite> SpriteAt(const char* path) {
    return Resources::Load<Sprite>(path);
}

Text* Label(SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size, const std::string& text,
            float fontSize) {
    Text* t = Place<Text>("Label", parent, anchor, position, size);
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}

void BuildMainMenu() {
    SceneObject* canvas = CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    Image* back = Place<Image>("Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    back->SetSprite(SpriteAt("Sprites/UI/LoadingBackground"));
    Image* bar = Place<Image>("TopBar", canvas, {0.5f, 1}, {0, -60}, {1920, 120});
    bar->SetSprite(SpriteAt("Sprites/UI/Panel"));
    Place<Image>("Currency", bar->Owner(), {1, 0.5f}, {-300, 0}, {80, 80})
        ->SetSprite(SpriteAt("Sprites/UI/CurrencyHard"));
    Label(bar->Owner(), {1, 0.5f}, {-160, 0}, {200, 80}, "12 450", 44);
    Image* panel = Place<Image>("PlayerInfo", canvas, {0, 1}, {330, -260}, {600, 220});
    panel->SetSprite(SpriteAt("Sprites/UI/Panel"));
    Place<Image>("Avatar", panel->Owner(), {0, 0.5f}, {110, 0}, {170, 170})
        ->SetSprite(SpriteAt("Sprites/Avatars/Avatar03"));
    Place<Image>("Rank", panel->Owner(), {1, 0.5f}, {-80, 20}, {110, 110})
        ->SetSprite(SpriteAt("Sprites/Ranks/Rank04"));
    Label(panel->Owner(), {0.5f, 0.5f}, {40, 50}, {300, 60}, "Player 4821", 40);
    // The colour tag makes this label carry rich text, so markup is part of the measured menu.
    Label(panel->Owner(), {0.5f, 0.5f}, {40, 0}, {300, 40}, "Rank 4 - <color=#FFD05C>Sergeant</color>", 30);
    Image* progress = Place<Image>("Progress", panel->Owner(), {0.5f, 0.5f}, {40, -50}, {300, 20});
    progress->SetSprite(SpriteAt("Sprites/UI/HealthFillBlue"));
    progress->SetType(Image::ImageType::Filled);
    progress->SetFillMethod(Image::FillMethod::Horizontal);
    // Shows 180 of the bar's 300 units.
    progress->SetFillAmount(0.6f);
    Label(panel->Owner(), {0.5f, 0.5f}, {40, -85}, {300, 30}, "340 / 600", 24);
    const char* buttons[] = {"PLAY", "CARDS", "WEAPONS", "TALENTS", "RANKING", "SETTINGS"};
    const char* icons[] = {
        "Sprites/UI/IconFire",    "Sprites/Cards/Speed",  "Sprites/Weapons/ServiceRifleSimple",
        "Sprites/Talents/Damage", "Sprites/Ranks/Rank10", "Sprites/UI/IconAim"};
    for (int i = 0; i < 6; ++i) {
        // Anchored to the lower right corner, so PLAY is the lowest button. A step of 130 for a
        // height of 110 leaves gaps of 20, and the sixth button sits at 790.
        Image* b = Place<Image>("Button", canvas, {1, 0}, {-300, 140.0f + 130.0f * static_cast<float>(i)},
                                {480, 110});
        b->SetSprite(SpriteAt(i == 0 ? "Sprites/UI/ButtonPrimary" : "Sprites/UI/Button"));
        Place<Image>("Icon", b->Owner(), {0, 0.5f}, {70, 0}, {80, 80})->SetSprite(SpriteAt(icons[i]));
        Label(b->Owner(), {0.5f, 0.5f}, {30, 0}, {300, 90}, buttons[i], 48);
    }
    for (int i = 0; i < 3; ++i) {
        // Centres at -200, 20 and 240 with a width of 360 make neighbouring rectangles overlap by
        // 140.
        Image* character = Place<Image>("Character", canvas, {0.5f, 0},
                                        {-200.0f + 220.0f * static_cast<float>(i), 360}, {360, 560});
        character->SetSprite(SpriteAt(i == 0 ? "Sprites/Avatars/Avatar00" : "Sprites/Avatars/Avatar07"));
        character->SetPreserveAspect(true);
    }
    for (int i = 0; i < 14; ++i) {
        // The number makes each string different, so no two of these labels have the same text.
        // Rows are 40 apart, equal to their height.
        Label(canvas, {0, 0}, {260, 60.0f + 40.0f * static_cast<float>(i)}, {480, 40},
              "News item " + std::to_string(i + 1) + ": new cards this week", 22);
    }
}

// Makes a new material on each call. Parts share one only when the caller keeps the pointer and
// passes it on, as the map does for its walls and cover.
std::shared_ptr<Material> Toon(Color color) {
    auto m = std::make_shared<Material>(Shader::Find("Toon/StylizedSurface"));
    m->SetMainColor(color);
    return m;
}

// Position and scale are local to the parent, so a body's parts are given relative to its feet.
// The renderer is returned for callers that still have to change the object, as the gun does with
// its layer.
MeshRenderer* Part(SceneObject* parent, PrimitiveMesh mesh, Vector3 position, Vector3 scale,
                   const std::shared_ptr<Material>& material) {
    SceneObject* o = SceneObject::Create("Part", parent);
    o->GetTransform()->SetLocalPosition(position);
    o->GetTransform()->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Primitive(mesh));
    r->SetSharedMaterial(material);
    return r;
}

void BuildMap() {
    SceneObject* camera = SceneObject::Create("MainCamera");
    camera->GetTransform()->SetPosition({0, 1.7f, -18});
    camera->GetTransform()->SetEulerAngles({8, 0, 0});
    auto* main = camera->AddComponent<Camera>();
    main->SetMarkedMain(true);
    // Removes layer 7 from the main camera. The overlay camera draws that layer alone, so the gun
    // is drawn once and not by both cameras.
    main->SetCullingMask(~(1u << 7));
    // A child of the main camera, so the gun and its camera keep their place in the view wherever
    // the main camera goes.
    SceneObject* weaponCamera = SceneObject::Create("WeaponCamera", camera);
    auto* overlay = weaponCamera->AddComponent<Camera>();
    overlay->SetDepth(1);
    // Keeps the colours the main camera has drawn and clears only depth, so walls close to the
    // viewer cannot hide the gun.
    overlay->SetClearMode(CameraClear::DepthOnly);
    overlay->SetCullingMask(1u << 7);
    MeshRenderer* gun = Part(weaponCamera, PrimitiveMesh::Box, {0.3f, -0.25f, 0.6f}, {0.08f, 0.12f, 0.6f},
                             Toon(Color::Gray()));
    // Needed for the masks above: on another layer the gun would be missed by the overlay camera
    // and drawn by the main one.
    gun->Owner()->SetLayer(7);

    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    SceneObject* map = SceneObject::Create("Map");
    const auto floor = Toon({0.55f, 0.52f, 0.48f, 1});
    const auto wall = Toon({0.35f, 0.38f, 0.42f, 1});
    const auto cover = Toon({0.65f, 0.5f, 0.25f, 1});
    Part(map, PrimitiveMesh::Plane, {0, 0, 0}, {40, 1, 40}, floor);
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 run along x at z -20 and 20, sides 2 and 3 along z at x -20 and 20.
        const bool alongX = side < 2;
        const float offset = side % 2 == 0 ? -20.0f : 20.0f;
        Part(map, PrimitiveMesh::Box, alongX ? Vector3{0, 1.5f, offset} : Vector3{offset, 1.5f, 0},
             alongX ? Vector3{40, 3, 0.5f} : Vector3{0.5f, 3, 40}, wall);
    }
    for (int i = 0; i < 24; ++i) {
        // Scatters the boxes without random numbers. The multipliers 7 and 5 share no factor with
        // 12 and 8, so the pair of column and row repeats only after 24 steps and no two boxes
        // coincide. For i = 1 it is column 7, row 5, which gives x about 4.4 and z 6.
        const float x = -16.0f + 32.0f * static_cast<float>((i * 7) % 12) / 11.0f;
        const float z = -14.0f + 28.0f * static_cast<float>((i * 5) % 8) / 7.0f;
        Part(map, PrimitiveMesh::Box, {x, 0.6f, z}, {1.6f, 1.2f, 0.8f}, cover);
    }
    for (int b = 0; b < 10; ++b) {
        SceneObject* body = SceneObject::Create("Body", map);
        // Two rows of five, x from -8 to 8: bodies 0 to 4 at z -6, bodies 5 to 9 at z 8.
        const float x = -8.0f + 4.0f * static_cast<float>(b % 5);
        body->GetTransform()->SetPosition({x, 0, b < 5 ? -6.0f : 8.0f});
        // Shared by five of the body's six parts; the head gets its own. Ten bodies therefore
        // bring 20 materials, which matters for how far draws can be merged.
        const auto skin = Toon(b < 5 ? Color{0.3f, 0.5f, 0.9f, 1} : Color{0.9f, 0.35f, 0.3f, 1});
        Part(body, PrimitiveMesh::Capsule, {0, 1.0f, 0}, {0.7f, 0.5f, 0.5f}, skin);
        Part(body, PrimitiveMesh::Sphere, {0, 1.75f, 0}, {0.4f, 0.4f, 0.4f}, Toon({0.9f, 0.75f, 0.6f, 1}));
        Part(body, PrimitiveMesh::Box, {-0.45f, 1.1f, 0}, {0.15f, 0.6f, 0.15f}, skin);
        Part(body, PrimitiveMesh::Box, {0.45f, 1.1f, 0}, {0.15f, 0.6f, 0.15f}, skin);
        Part(body, PrimitiveMesh::Box, {-0.15f, 0.35f, 0}, {0.18f, 0.7f, 0.18f}, skin);
        Part(body, PrimitiveMesh::Box, {0.15f, 0.35f, 0}, {0.18f, 0.7f, 0.18f}, skin);
        if (b >= 5) {
            // Sits on the body's root object, which has no mesh itself; the six parts are its
            // children.
            auto* outline = body->AddComponent<Outline>();
            outline->SetColor({1, 0.3f, 0.2f, 1});
        }
        SceneObject* trail = SceneObject::Create("Trail", body);
        trail->GetTransform()->SetLocalPosition({0, 1, 0});
        trail->AddComponent<TrailRenderer>();
    }
    SceneObject* sparks = SceneObject::Create("Sparks", map);
    sparks->GetTransform()->SetPosition({0, 1, 0});
    auto* particles = sparks->AddComponent<ParticleSystem>();
    // With a lifetime of one second this levels off at about 60 live particles. The warm-up covers
    // only 5 frames of 1/60 s, so the count is still rising during the first timed frames.
    particles->SetRateOverTime(60);
    particles->SetStartLifetime({1, 1});
    particles->SetStartSize({0.2f, 0.2f});

    SceneObject* hud = CreateUiObject("HUD", nullptr);
    hud->AddComponent<Canvas>();
    Place<Image>("Crosshair", hud, {0.5f, 0.5f}, {0, 0}, {16, 16})
        ->SetSprite(SpriteAt("Sprites/UI/CrosshairDot"));
    Place<Image>("Stick", hud, {0, 0}, {250, 250}, {300, 300})
        ->SetSprite(SpriteAt("Sprites/UI/JoystickBase"));
    Place<Image>("Fire", hud, {1, 0}, {-200, 250}, {180, 180})->SetSprite(SpriteAt("Sprites/UI/IconFire"));
    for (int i = 0; i < 10; ++i) {
        // Ten icons from x -540 to 540, 120 apart, with gaps of 20.
        Place<Image>("Member", hud, {0.5f, 1}, {-540.0f + 120.0f * static_cast<float>(i), -60}, {100, 100})
            ->SetSprite(SpriteAt("Sprites/Avatars/Avatar05"));
    }
    Label(hud, {0.5f, 1}, {0, -150}, {400, 60}, "ROUND 3", 48);
    // The size tag raises the first number to 150% of 44, which is 66, so two glyph sizes meet in
    // one label.
    Label(hud, {1, 0}, {-200, 80}, {300, 80}, "<size=150%>24</size> / 90", 44);
}

void RunFrames(benchmark::State& state, const char* name, void (*build)()) {
    Window* window = BenchWindow();
    if (!window) {
        // Reports the reason and leaves before the timing loop, as everything below needs the
        // window.
        state.SkipWithError("No OpenGL ES 3 context on this machine");
        return;
    }
    // Declared before the world, so it is destroyed after it and still covers what the world logs
    // on its way down.
    LogCapture quiet;
    World world;
    world.SetFrameTime(1.0f / 60.0f);
    world.CreateScene("Scenes/Bench", "Bench");
    // Comes after CreateScene, since the build functions create their objects without naming a
    // world or scene. The benchmark library may call this function several times while it settles
    // on an iteration count, and each call builds the scene again.
    build();
    // Warm-up: uploads, glyph baking and layouts happen in the first frames.
    for (int i = 0; i < 5; ++i) {
        window->PumpEvents(world);
        world.RunFrame();
        window->Backend().FinishFrame();
    }
    // Drains what the warm-up left on the device, which would otherwise be charged to the first
    // timed frame.
    window->Backend().WaitIdle();
    // MORVENT_BENCH_SCREENSHOTS=<folder> keeps a picture of each scene, to see what was measured.
    if (const char* folder = std::getenv("MORVENT_BENCH_SCREENSHOTS")) {
        // Taken outside the timed loop, so asking for pictures does not change the frame times.
        window->TakeScreenshot(std::string(folder) + "/" + name + ".png");
    }
    for (auto _ : state) {
        window->PumpEvents(world);
        world.RunFrame();
        window->Backend().FinishFrame();
        // Makes each iteration pay for its own drawing. Without the wait the loop would time
        // mostly the handing over of commands, and the device's work would pile up behind it.
        window->Backend().WaitIdle();
    }
    // These are the counts of the last frame, not sums over all iterations.
    state.counters["draws"] = window->Backend().LastFrameStats().drawCalls;
    state.counters["triangles"] = window->Backend().LastFrameStats().triangles;
    // Puts the renderer's name beside the result, so software and hardware timings can be told
    // apart.
    state.SetLabel(window->RendererName());
}

void MainMenuScreen(benchmark::State& state) {
    RunFrames(state, "MainMenuScreen", BuildMainMenu);
}
BENCHMARK(MainMenuScreen)->Unit(benchmark::kMillisecond);

void MapWithTenBodies(benchmark::State& state) {
    RunFrames(state, "MapWithTenBodies", BuildMap);
}
BENCHMARK(MapWithTenBodies)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// The OpenGL ES 3.0 render backend: a forward renderer for the render model and the UI drawer. It needs
// a current GLES 3 context on the calling thread for its whole life (the window makes one). GL names are
// held as plain unsigned integers so no GL header leaks out of the .cpp files.
//
// Sections (GlRenderBackend.cpp): programs and device state, frame and targets, meshes and textures,
// cameras (sky, renderers, outlines, particles, lines, trails). GlUi.cpp: canvases (images, raw images,
// text with the font atlas).
//
// Conventions the scene draw relies on: one draw per mesh renderer and slot 0's material; shaders by
// name: "Standard/Unlit", "Particles/Unlit", "Sprites/Default", "UI/Default" and "Effects/Line" draw
// unlit, "Toon/StylizedSurface" in two bands (_ColorDim below _SelfShadingSize), anything else lit by one
// directional light plus ambient: the first enabled one on a layer the camera draws, else the first one.
// A main colour with alpha below 1, or the keyword "_ALPHABLEND", draws blended after the opaque pass;
// the keyword "_DECAL" draws pulled towards the camera so a quad on a wall never flickers.
//
// Render scale and multisampling (QualitySettings' pipeline, read as each frame starts drawing): cameras
// that draw to the screen draw into an offscreen target of render scale x the screen size with the
// pipeline's sample count (at most what the device offers), resolved and scaled onto the screen before the
// canvases, which always draw at the screen's own size. At scale 1 without multisampling the cameras draw
// straight to the screen. Cameras with a target texture draw into it as they are.
//
// Shadows: a camera whose key light casts shadows (Light::CastsShadows) while the pipeline allows main-light
// shadows first draws the opaque renderers it sees into the light's shadow map (one cascade, a square of
// the pipeline's main-light resolution around the view up to the shadow distance); the lit and toon
// shadings then take the light away where the map says something nearer the light covers the point, with
// nine filtered comparisons when soft shadows are on and one otherwise. Unlit shading never shows shadows.
//
// A frame whose picture cannot differ from the last one drawn draws nothing: no transform moved, the
// hierarchy and every visual setting (VisualChanges) stayed the same, no particle system or trail is
// enabled, the world is the same and no redraw was asked for (the window asks on input and before a
// screenshot). The screen then keeps the last drawn frame and the window does not present.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class FontAtlas;
class Graphic;
class Image;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class RawImage;
class Renderer;
class Text;
class Texture;
class World;

class GlRenderBackend final : public RenderBackend {
public:
    // Compiles the programs; check IsReady() after (a context without GLES 3 shading fails here).
    GlRenderBackend();
    ~GlRenderBackend() override;

    bool IsReady() const { return ready; }
    std::string_view Name() const override { return "gles3"; }

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const Camera& camera, const RenderSystem& scene) override;
    void EndFrame() override {}
    void DrawUi() override;
    bool CreateRenderTexture(RenderTexture& texture) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;
    void DisplayModeRequested(const Resolution& resolution, FullScreenMode mode) override;

    // ---- for the window ----
    // The window applies display mode requests.
    void SetDisplayModeHandler(std::function<void(const Resolution&, FullScreenMode)> handler) {
        displayModeHandler = std::move(handler);
    }
    // Ends the frame's drawing: a frame nothing drew into is cleared to black. The window presents next.
    void FinishFrame();
    // Makes the next frame draw even if nothing changed.
    void RequestRedraw() { redrawRequested = true; }
    // Whether the last finished frame drew (false: it was unchanged and the screen kept the one before).
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    // The screen's pixels as drawn so far this frame: RGBA8, bottom row first.
    bool ReadScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) const;
    // A render texture's pixels (RGBA8, bottom row first); false when it has no device side.
    bool ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba) const;

    // Waits until the device has drawn everything asked of it (benchmarks time whole frames this way).
    void WaitIdle() const;

    struct FrameStats {
        int drawCalls = 0;
        int triangles = 0;
    };
    // What the last finished frame drew.
    const FrameStats& LastFrameStats() const { return lastStats; }

    // Where the cameras that draw to the screen drew in the last frame that drew: the screen itself
    // (offscreen false, the screen's size, 1 sample) or the offscreen target, with the size and the sample
    // count its buffers were given by the device.
    struct SceneTargetInfo {
        bool offscreen = false;
        int width = 0;
        int height = 0;
        int samples = 1;
    };
    SceneTargetInfo LastSceneTarget() const { return lastSceneTarget; }
    // The largest multisample count the device takes for the scene target (1 without multisampling).
    int MaxSamples() const { return maxSamples; }
    // The side in pixels of the shadow map the last camera drawn used; 0 when it drew without shadows.
    int LastShadowMapSize() const { return lastShadowMapSize; }

private:
    // One vertex of the streamed geometry (UI, particles, lines, trails, sky).
    struct BatchVertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    struct MeshEntry {
        std::weak_ptr<Mesh> mesh;
        unsigned revision = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        long long lastUsed = 0;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> texture;
        unsigned revision = 0;
        unsigned id = 0;
        long long lastUsed = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    // The offscreen target of the screen's cameras: colour and depth-stencil renderbuffers (multisampled
    // when samples > 1), plus a single-sample colour buffer the samples are resolved into when the
    // target is also scaled.
    struct SceneTarget {
        unsigned fbo = 0, color = 0, depth = 0;
        unsigned resolveFbo = 0, resolveColor = 0;
        int width = 0, height = 0, samples = 1;  // as asked for
        int allocatedSamples = 1;                // as the device gave them
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;  // world units per second
        float age = 0;     // seconds
        float life = 1;    // seconds
        float size = 1;    // world units
        Color color;
    };
    struct ParticleVisual {
        Ref<ParticleSystem> system;
        std::vector<Particle> particles;  // oldest first
        double lastTime = 0;
        unsigned seed = 0;
        long long lastUsed = 0;
    };
    struct DrawItem {
        Renderer* renderer;
        float distance;  // squared, from the camera
    };
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        int Uniform(const char* name);
    };
    struct Font {
        std::unique_ptr<FontAtlas> atlas;
        unsigned texture = 0;
        unsigned revision = 0;
    };

    // Programs and device state.
    bool BuildPrograms();
    // Opens the frame on its first drawing call; false when the frame is unchanged and draws nothing.
    bool EnsureFrame();
    bool PictureChanged();
    // Binds the camera's output; `scaleX` and `scaleY` are what its screen-pixel viewport is multiplied by
    // there.
    void BindOutput(const Camera& camera, int& outWidth, int& outHeight, float& scaleX, float& scaleY);
    // The scene target this frame is to use, made or remade as the pipeline asks; false to draw straight
    // to the screen.
    bool PrepareSceneTarget();
    void ReleaseSceneTarget();
    // Puts what the cameras drew offscreen this frame on the screen (once per frame).
    void ResolveSceneTarget();
    // The key light's shadow map for the camera, from `casters`; sets shadowMatrix. False: no shadows.
    bool DrawShadowMap(const Camera& camera, const Light& light, const std::vector<DrawItem>& casters);
    bool EnsureShadowMap(int size);
    void ReleaseShadowMap();
    // Meshes and textures.
    MeshEntry* MeshFor(const std::shared_ptr<Mesh>& mesh);
    unsigned TextureFor(const std::shared_ptr<Texture>& texture);
    unsigned TargetColor(const RenderTexture& texture) const;
    void SweepCaches();
    void BoundFramesInFlight();
    // Cameras.
    void DrawSky(const Camera& camera);
    void DrawRenderer(Renderer& renderer, const Matrix4x4& viewProjection, bool blended);
    void DrawOutlines(const Camera& camera, const RenderSystem& scene, const Matrix4x4& viewProjection,
                      int outWidth, int outHeight);
    void DrawParticles(const Camera& camera, const RenderSystem& scene, const Matrix4x4& viewProjection);
    void AdvanceParticles(ParticleVisual& visual, ParticleSystem& system, double now);
    void DrawStrips(const Camera& camera, const RenderSystem& scene, const Matrix4x4& viewProjection);
    void AddStrip(const std::vector<Vector3>& points, const Vector3& eye, float startWidth, float endWidth,
                  Color startColor, Color endColor, bool loop);

    // Streamed batch: triangles of one texture and mode, drawn with one matrix.
    void BatchBegin(const Matrix4x4& matrix);
    void BatchQuad(const Vector3 corners[4], const float uv[4], Color color, unsigned texture, int mode);
    void BatchTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, unsigned texture,
                       int mode);
    void BatchFlush();
    void BatchUse(unsigned texture, int mode);

    // UI (GlUi.cpp).
    void DrawGraphic(Graphic& graphic);
    void DrawImage(Image& image);
    void DrawRawImage(RawImage& image);
    void DrawText(Text& text);
    Font* FontFor(const std::string& path);
    void ApplyClip(Graphic& graphic);

    bool ready = false;
    Program meshProgram, outlineProgram, batchProgram, shadowProgram;
    unsigned batchVao = 0, batchVbo = 0;
    unsigned whiteTexture = 0;
    unsigned particleTexture = 0;
    std::vector<BatchVertex> batch;
    unsigned batchTexture = 0;
    int batchMode = 0;
    Matrix4x4 batchMatrix = Matrix4x4::Identity();

    std::unordered_map<const Mesh*, MeshEntry> meshes;
    std::unordered_map<const Texture*, TextureEntry> textures;
    std::map<unsigned long long, Target> targets;
    unsigned long long nextTarget = 0;
    std::vector<ParticleVisual> particleVisuals;
    std::map<std::string, Font> fonts;

    std::function<void(const Resolution&, FullScreenMode)> displayModeHandler;
    bool frameOpen = false;
    // What the last drawn frame showed: the world and the change counts it was drawn with.
    struct PictureStamp {
        const World* world = nullptr;
        std::uint64_t visuals = 0, hierarchy = 0, poses = 0;
        bool operator==(const PictureStamp&) const = default;
    };
    PictureStamp drawn;
    bool frameSkipped = false;
    bool redrawRequested = true;
    bool lastFrameDrawn = false;
    int screenWidth = 1, screenHeight = 1;
    long long frameNumber = 0;
    // One fence per frame still in the driver's hands: a frame waits for the one two before it.
    void* frameFences[2] = {nullptr, nullptr};
    bool clipActive = false;
    FrameStats stats, lastStats;
    SceneTarget sceneTarget;
    bool sceneTargetInUse = false;  // this frame's screen cameras draw into sceneTarget
    bool sceneTargetDrawn = false;  // a camera drew into it this frame and it is not yet resolved
    SceneTargetInfo sceneTargetInfo, lastSceneTarget;
    SceneTargetInfo failedTarget;  // the last size and sample count the device refused
    int maxSamples = 1;
    int maxRenderbufferSize = 4096;
    int maxTextureSize = 4096;
    struct ShadowMap {
        unsigned fbo = 0, depth = 0;
        int size = 0;
    };
    ShadowMap shadowMap;
    int failedShadowMapSize = 0;
    int lastShadowMapSize = 0;
    // World space to the shadow map's texture coordinates and depth, for the camera being drawn.
    Matrix4x4 shadowMatrix = Matrix4x4::Identity();
};

}  // namespace Engine

#pragma once
// The drawing side of the render model. The model (cameras, renderers, materials, lights, particles, lines,
// trails, render textures, the screen and quality settings) lives in plain engine objects and keeps all of
// its state whatever the backend; a backend only turns that state into pixels. The null backend (headless
// runs and tests) draws nothing and records what it was asked to do; a GPU backend is installed by the app
// with Render::InstallBackend.
//
// Calls arrive on the main thread: once per frame at step 9 (BeginFrame, DrawCamera for every camera that
// draws in depth order, EndFrame, then DrawUi for the canvases) and whenever a render texture is created or
// released or the display mode is requested. BeginFrame and EndFrame come only from a world that has a
// render model (some camera, renderer or light was enabled); DrawUi comes every windowed frame, so a
// backend starts its frame there when BeginFrame did not.

#include <memory>
#include <string_view>

#include "engine/render/Screen.h"

namespace Engine {

class Camera;
class RenderSystem;
class RenderTexture;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;

    // Screen size in pixels at the start of the frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Draws what `camera` sees of `scene` (renderers, lights, particles, lines and trails) into its target
    // texture or the screen.
    virtual void DrawCamera(const Camera& camera, const RenderSystem& scene) = 0;
    virtual void EndFrame() = 0;
    // Draws the running world's canvases over what the cameras drew: root and override-sorting canvases
    // in ascending sorting order, each one's graphics in sibling order (the UI's drawing order). Called
    // once per windowed frame at step 9, after EndFrame; the null backend draws nothing.
    virtual void DrawUi() {}

    // Makes the device resources of a render texture. Returns false when the device cannot.
    virtual bool CreateRenderTexture(RenderTexture& texture) = 0;
    virtual void ReleaseRenderTexture(RenderTexture& texture) = 0;

    // Screen::SetResolution was called; Screen already reads the requested values.
    virtual void DisplayModeRequested(const Resolution& resolution, FullScreenMode mode) = 0;
};

namespace Render {

// The installed backend; the null backend until another is installed.
RenderBackend& Backend();
// Installs `backend` (nullptr: back to a fresh null backend). Render textures created on the previous
// backend must be released first. Main thread only.
void InstallBackend(std::unique_ptr<RenderBackend> backend);

}  // namespace Render

}  // namespace Engine

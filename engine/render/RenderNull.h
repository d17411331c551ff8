#pragma once
// The null render backend: draws nothing. It records the requests of the last frame so tests can check
// what would have been drawn (camera order, which target each camera drew into and what it saw there,
// render texture lifetimes, display modes).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Renderer;
class Transform;

class NullRenderBackend final : public RenderBackend {
public:
    // One camera's draw of the last frame.
    struct CameraDraw {
        Ref<Camera> camera;
        // The render texture drawn into; empty when the camera drew to the screen.
        std::weak_ptr<RenderTexture> target;
        bool toScreen = true;
        // What the camera would have drawn: the renderers with a mesh, enabled on active objects, on a
        // layer the camera draws and with some of their bounds inside its view volume, in enabling
        // order (what shows in the GPU backend's picture).
        std::vector<Ref<Renderer>> renderers;
    };

    std::string_view Name() const override { return "null"; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    // Records the draw. A target texture without device resources is created first, as the GPU backend
    // does before drawing into it.
    void DrawCamera(const Camera& camera, const RenderSystem& scene) override;
    void EndFrame() override { ++framesDrawn; }
    bool CreateRenderTexture(RenderTexture& texture) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;
    void DisplayModeRequested(const Resolution& resolution, FullScreenMode mode) override;

    // Cameras of the last frame, in the order they were drawn.
    const std::vector<Ref<Camera>>& DrawnCameras() const { return drawnCameras; }
    // The draws of the last frame, in drawing order.
    const std::vector<CameraDraw>& Draws() const {
        Cull();
        return draws;
    }
    // The renderers drawn into `texture` in the last frame by every camera targeting it, in drawing order
    // (nullptr: drawn to the screen). Renderers that have since been destroyed are left out.
    std::vector<Renderer*> DrawnInto(const RenderTexture* texture) const;
    long long FramesDrawn() const { return framesDrawn; }
    int LiveRenderTextures() const { return liveRenderTextures; }
    int DisplayModeRequests() const { return displayModeRequests; }

private:
    // A renderer as the frame's draws saw it: taken once per frame, at its first draw. Which renderers each
    // camera saw is worked out from these only when the records are read, as nothing else needs it. The
    // list is kept from frame to frame: an entry whose renderer, transform and pose stamp are unchanged
    // keeps its world matrix instead of reading it again.
    struct SeenRenderer {
        Ref<Renderer> renderer;
        const Transform* transform = nullptr;
        std::uint64_t poseStamp = 0;  // of `transform` when localToWorld was read
        Matrix4x4 localToWorld;
        Vector3 boundsMin, boundsMax;  // of its mesh
        int layer = 0;
    };
    // What a draw culls with: the camera's view-projection matrix and culling mask at the draw.
    struct DrawView {
        Matrix4x4 viewProjection;
        std::uint32_t cullingMask = 0;
    };

    // Takes the frame's renderers into `seen`.
    void TakeSeen(const RenderSystem& scene);
    // Fills every draw's renderers from the frame's renderers, once per frame.
    void Cull() const;

    std::vector<Ref<Camera>> drawnCameras;
    mutable std::vector<CameraDraw> draws;
    std::vector<DrawView> views;  // one per draw
    // Void past seenCount: storage kept for the next frame's entries.
    std::vector<SeenRenderer> seen;
    std::size_t seenCount = 0;
    bool seenTaken = false;
    mutable bool culled = true;
    long long framesDrawn = 0;
    int liveRenderTextures = 0;
    int displayModeRequests = 0;
    unsigned long long nextHandle = 0;
};

namespace Render {

// The installed backend when it is the null one, else nullptr (tests).
NullRenderBackend* NullBackend();

}  // namespace Render

}  // namespace Engine

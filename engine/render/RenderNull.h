#pragma once
// The null render backend: draws nothing. It records the requests of the last frame so tests can check
// what would have been drawn (camera order, render texture lifetimes, display modes).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class NullRenderBackend final : public RenderBackend {
public:
    std::string_view Name() const override { return "null"; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const Camera& camera, const RenderSystem& scene) override;
    void EndFrame() override { ++framesDrawn; }
    bool CreateRenderTexture(RenderTexture& texture) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;
    void DisplayModeRequested(const Resolution& resolution, FullScreenMode mode) override;

    // Cameras of the last frame, in the order they were drawn.
    const std::vector<Ref<Camera>>& DrawnCameras() const { return drawnCameras; }
    long long FramesDrawn() const { return framesDrawn; }
    int LiveRenderTextures() const { return liveRenderTextures; }
    int DisplayModeRequests() const { return displayModeRequests; }

private:
    std::vector<Ref<Camera>> drawnCameras;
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

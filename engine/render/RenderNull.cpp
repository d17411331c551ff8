/*
 * Answers drawing requests with bookkeeping: the camera list restarts at BeginFrame, while the
 * counters and handles run on for the backend's lifetime.
 */
#include "engine/render/RenderNull.h"

#include "engine/render/RenderTexture.h"

namespace Engine {

void NullRenderBackend::BeginFrame(int /*screenWidth*/, int /*screenHeight*/) {
    drawnCameras.clear();
}

void NullRenderBackend::DrawCamera(const Camera& camera, const RenderSystem& /*scene*/) {
    drawnCameras.emplace_back(const_cast<Camera*>(&camera));
}

bool NullRenderBackend::CreateRenderTexture(RenderTexture& texture) {
    ++liveRenderTextures;
    // Pre-increment makes the first handle 1, leaving 0 to mean none.
    texture.SetBackendHandle(++nextHandle);
    return true;
}

void NullRenderBackend::ReleaseRenderTexture(RenderTexture& texture) {
    // A handle already 0 was not counted, so a repeated release leaves the count alone.
    if (texture.BackendHandle() != 0) --liveRenderTextures;
    texture.SetBackendHandle(0);
}

void NullRenderBackend::DisplayModeRequested(const Resolution& /*resolution*/, FullScreenMode /*mode*/) {
    ++displayModeRequests;
}

}  // namespace Engine

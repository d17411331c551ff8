/*
 * Ties a device resource to the texture object: one flag guards Create and Release, so repeated
 * calls do not reach the backend, and destruction releases what is still held.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/RenderBackend.h"

namespace Engine {

namespace {

// For example, -1 gives 0, 1 gives 16 and 17 gives 24.
int ValidDepthBits(int bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    return 24;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(std::max(1, width), std::max(1, height)),
      depthBits(ValidDepthBits(depthBits)),
      format(format) {}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::Create() {
    if (created) return true;
    // On failure the flag stays false, so a later call tries again.
    created = Render::Backend().CreateRenderTexture(*this);
    return created;
}

void RenderTexture::Release() {
    if (!created) return;
    Render::Backend().ReleaseRenderTexture(*this);
    created = false;
}

}  // namespace Engine

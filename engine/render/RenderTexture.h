#pragma once
// A texture that cameras draw into, shown in the UI by a raw image. Made in code with its size and buffer
// formats; the device side exists between Create() and Release() (the destructor releases it).

#include "engine/core/VisualChanges.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class RenderTextureFormat { ARGB32 = 0, RGBAHalf = 1 };

class RenderTexture : public Texture {
public:
    // Size in pixels (raised to at least 1); depth buffer bits (0, 16 or 24: other values become the next
    // valid one up, 32 and above 24); colour format.
    RenderTexture(int width, int height, int depthBits = 16,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int DepthBits() const { return depthBits; }
    RenderTextureFormat Format() const { return format; }
    // Bits per pixel of the colour buffer (32 for ARGB32).
    int ColorBits() const { return format == RenderTextureFormat::ARGB32 ? 32 : 64; }

    // Makes the device resources through the installed backend. Returns true when they exist afterwards
    // (calling it again is harmless).
    bool Create();
    bool IsCreated() const { return created; }
    // Frees the device resources; harmless when not created.
    void Release();

    // For the backend: its own handle for this texture (0: none).
    unsigned long long BackendHandle() const { return backendHandle; }
    void SetBackendHandle(unsigned long long handle) {
        VisualChanges::Note();
        backendHandle = handle;
    }

private:
    int depthBits = 16;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    bool created = false;
    unsigned long long backendHandle = 0;
};

}  // namespace Engine

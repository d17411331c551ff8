#pragma once
// A texture: pixel size and, for textures loaded from files or made in code, RGBA8 pixels (row 0 at the
// bottom). Render textures are a kind of texture that cameras draw into.

#include <cstdint>
#include <vector>

#include "engine/resources/Asset.h"

namespace Engine {

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height) : width(width), height(height) {}

    int Width() const { return width; }
    int Height() const { return height; }
    // Anisotropic filtering level used when the global mode is "per texture" (0..16).
    int AnisoLevel() const { return anisoLevel; }
    void SetAnisoLevel(int level) { anisoLevel = level; }

    // RGBA8, width * height * 4 bytes; empty for render targets.
    std::vector<std::uint8_t>& Pixels() { return pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Bumped when pixels change, so a GPU backend knows to upload again.
    unsigned Revision() const { return revision; }
    void MarkChanged() { ++revision; }

protected:
    int width = 0;
    int height = 0;
    int anisoLevel = 1;
    std::vector<std::uint8_t> pixels;
    unsigned revision = 0;
};

}  // namespace Engine

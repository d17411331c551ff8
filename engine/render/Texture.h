#pragma once
// A texture: pixel size and, for textures loaded from files or made in code, RGBA8 pixels (row 0 at the
// bottom). Render textures are a kind of texture that cameras draw into.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/VisualChanges.h"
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
    void SetAnisoLevel(int level) {
        VisualChanges::Note();
        anisoLevel = level;
    }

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

// The largest width or height a texture file may declare, in pixels. A file that claims more is refused
// before its pixels are decoded, so a damaged or hostile header cannot make the loader allocate gigabytes.
inline constexpr int kMaxTextureSize = 8192;

// Decodes the bytes of an image file (PNG; the decoder also takes the other common formats) into RGBA8
// pixels, bottom row first. nullptr with `error` set to a short reason when the bytes are not an image or
// the image is larger than kMaxTextureSize on a side. Loading a ".png" asset goes through this.
std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace Engine

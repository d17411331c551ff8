#pragma once
// A texture: pixel size and, for textures loaded from files or made in code, RGBA8 pixels (row 0 at the
// bottom). Render textures are a kind of texture that cameras draw into.
//
// A texture read from a file while the null render backend is installed (headless runs) does not hold its
// pixels: nothing draws them, and the decoded images of a match's screens and maps would be most of the
// process's memory. It reads them from its file again the first time they are asked for.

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

    // RGBA8, width * height * 4 bytes; empty for render targets, and for a texture whose file can no longer
    // be read when its pixels are first asked for (logged).
    std::vector<std::uint8_t>& Pixels() {
        ReadPixelSource();
        return pixels;
    }
    const std::vector<std::uint8_t>& Pixels() const {
        ReadPixelSource();
        return pixels;
    }
    // Drops the pixels; the next call to Pixels() decodes them from the image file `filePath`, which must
    // hold this texture's image.
    void SetPixelSource(std::string filePath);
    bool HoldsPixels() const { return pixelSource.empty(); }
    // Bumped when pixels change, so a GPU backend knows to upload again.
    unsigned Revision() const { return revision; }
    void MarkChanged() { ++revision; }

protected:
    int width = 0;
    int height = 0;
    int anisoLevel = 1;
    mutable std::vector<std::uint8_t> pixels;
    unsigned revision = 0;

private:
    void ReadPixelSource() const;

    mutable std::string pixelSource;  // image file the pixels are still to be read from
};

// The largest width or height a texture file may declare, in pixels. A file that claims more is refused
// before its pixels are decoded, so a damaged or hostile header cannot make the loader allocate gigabytes.
inline constexpr int kMaxTextureSize = 8192;

// Decodes the bytes of an image file (PNG; the decoder also takes the other common formats) into RGBA8
// pixels, bottom row first. nullptr with `error` set to a short reason when the bytes are not an image or
// the image is larger than kMaxTextureSize on a side. Loading a ".png" asset goes through this.
std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace Engine

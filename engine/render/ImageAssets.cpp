// Textures and sprites by resource path.
//
// - Any ".png" below the assets folder loads as a Texture (RGBA8, row 0 at the bottom), except below
//   "Sprites/", where it loads as a Sprite covering the whole image with its pivot at the centre (its
//   texture is reached through Sprite::GetTexture()).
// - "Sprites/X.json" with {"type": "Sprite", "texture": "<path>", "rect": {x, y, width, height},
//   "pivot": {x, y}, "border": {left, bottom, right, top}} cuts a sprite out of a texture (a texture path
//   or another sprite's path); without "rect" it covers the whole texture. The border (pixels, default
//   none) is what a sliced image keeps unscaled. Resources tries the JSON file before the image, so it
//   wins: "Sprites/UI/Panel.json" naming "Sprites/UI/Panel.png" gives that image its border.

#include <stb_image.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderNull.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"

namespace Engine {

namespace {

constexpr std::string_view kSpriteFolder = "Sprites/";

std::string FileStem(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

bool ReadBytes(const std::string& filePath, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::shared_ptr<Texture> DecodePng(const std::string& filePath, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(filePath, bytes)) {
        error = "the file cannot be read";
        return nullptr;
    }
    return DecodeImage(bytes, error);
}

std::shared_ptr<Asset> LoadPng(const std::string& path, const std::string& filePath, std::string& error) {
    std::shared_ptr<Texture> texture = DecodePng(filePath, error);
    if (!texture) return nullptr;
    texture->SetName(FileStem(path));
    // Decoded in full all the same, so a damaged file fails here as it does with a drawing backend.
    if (Render::NullBackend() != nullptr) texture->SetPixelSource(filePath);
    if (path.rfind(kSpriteFolder, 0) != 0) return texture;
    const Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(texture, whole, Vector2{0.5f, 0.5f});
}

struct SpriteFile {
    std::string texture;
    std::optional<Rect> rect;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;

    template <class V>
    void Fields(V& v) {
        v("texture", texture);
        v("rect", rect);
        v("pivot", pivot);
        v("border", border);
    }
};

std::shared_ptr<Asset> LoadSpriteJson(const JsonValue& json, const std::string& /*path*/,
                                      std::string& error) {
    SpriteFile file;
    ReadResult read = FromJson(json, file);
    if (!read.ok) {
        error = read.error;
        return nullptr;
    }
    std::shared_ptr<Asset> source = Resources::LoadAny(file.texture);
    std::shared_ptr<Texture> texture = std::dynamic_pointer_cast<Texture>(source);
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(source)) texture = sprite->GetTexture();
    if (!texture) {
        error = "texture: no texture at '" + file.texture + "'";
        return nullptr;
    }
    const Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    const Rect rect = file.rect.value_or(whole);
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.XMax() > whole.width ||
        rect.YMax() > whole.height) {
        error = "rect: must have a positive size and lie inside the " + std::to_string(texture->Width()) +
                " x " + std::to_string(texture->Height()) + " texture";
        return nullptr;
    }
    const SpriteBorder& b = file.border;
    const bool finite =
        std::isfinite(b.left) && std::isfinite(b.bottom) && std::isfinite(b.right) && std::isfinite(b.top);
    if (!finite || b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 || b.left + b.right > rect.width ||
        b.bottom + b.top > rect.height) {
        error =
            "border: each side must be 0 or more, left + right at most the rect's width and bottom + top "
            "at most its height";
        return nullptr;
    }
    return std::make_shared<Sprite>(texture, rect, file.pivot, b);
}

// True unless `bytes` start as a PNG file with a chunk whose data runs past the end of the file. The
// decoder reserves room for a chunk's declared length before it reads the chunk, so a damaged length in a
// file of a few bytes would have it allocate up to gigabytes; such a file is refused here instead. Whatever
// else is wrong with a file is left to the decoder.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return true;
    // Each chunk: its data length, its type, the data, a checksum.
    for (std::size_t at = sizeof kSignature; at + 8 <= bytes.size();) {
        const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
        if (length > bytes.size() - at - 8) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return true;
}

[[maybe_unused]] const bool imageAssetsRegistered = [] {
    Resources::RegisterMediaAsset(typeid(Texture), {".png"}, LoadPng);
    Resources::RegisterJsonAsset("Sprite", typeid(Sprite), {}, LoadSpriteJson);
    return true;
}();

}  // namespace

void Texture::SetPixelSource(std::string filePath) {
    std::vector<std::uint8_t>().swap(pixels);
    pixelSource = std::move(filePath);
}

void Texture::ReadPixelSource() const {
    if (pixelSource.empty()) return;
    const std::string filePath = std::move(pixelSource);
    pixelSource.clear();
    std::string error;
    std::shared_ptr<Texture> decoded = DecodePng(filePath, error);
    if (decoded && (decoded->Width() != width || decoded->Height() != height))
        error = "it now holds a " + std::to_string(decoded->Width()) + " x " +
                std::to_string(decoded->Height()) + " image";
    if (!error.empty()) {
        Log::Error("Texture '" + Name() + "': its pixels cannot be read from '" + filePath + "': " + error);
        return;
    }
    pixels = std::move(decoded->pixels);
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb takes an int length; no image file of a game comes near that.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the file is too large to be an image";
        return nullptr;
    }
    if (!PngChunksFit(bytes)) {
        error = "a damaged PNG image (a chunk runs past the end of the file)";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a readable PNG image (") + (reason ? reason : "unknown reason") + ")";
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; textures are at most " + std::to_string(kMaxTextureSize) + " on a side";
        return nullptr;
    }
    unsigned char* data = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a readable PNG image (") + (reason ? reason : "unknown reason") + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t>& pixels = texture->Pixels();
    pixels.resize(row * static_cast<size_t>(height));
    // Files store the top row first; textures keep the bottom row first.
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + row * static_cast<size_t>(height - 1 - y),
                    data + row * static_cast<size_t>(y), row);
    }
    stbi_image_free(data);
    texture->MarkChanged();
    return texture;
}

}  // namespace Engine

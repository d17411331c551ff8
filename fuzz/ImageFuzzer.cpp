// The texture loader on any bytes: it never crashes nor allocates for a size it refuses, and a decoded
// texture has its declared size within the limit and exactly width x height RGBA pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::string error;
    const std::shared_ptr<Engine::Texture> texture = Engine::DecodeImage(std::span(data, size), error);
    if (!texture) {
        FUZZ_CHECK(!error.empty(), "a refused file says why");
        return 0;
    }
    FUZZ_CHECK(texture->Width() >= 1 && texture->Width() <= Engine::kMaxTextureSize,
               "width within the limit");
    FUZZ_CHECK(texture->Height() >= 1 && texture->Height() <= Engine::kMaxTextureSize,
               "height within the limit");
    FUZZ_CHECK(texture->Pixels().size() == static_cast<std::size_t>(texture->Width()) * texture->Height() * 4,
               "RGBA pixels for the whole size");
    return 0;
}

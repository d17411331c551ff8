/*
 * Converts between PNG files, top row first, and RGBA8 buffers, bottom row first. Writing flips by
 * walking the buffer backwards without a copy, reading by copying rows in reverse; failures come
 * back as false with a message.
 */
#include "engine/window/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace Engine {

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    const size_t row = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != row * static_cast<size_t>(height)) {
        error = "no pixels to write";
        return false;
    }
    // Bottom row first in memory: start at the last row and step backwards.
    const std::uint8_t* top = rgba.data() + row * static_cast<size_t>(height - 1);
    // The negative stride makes stb step from the last row in memory down to the first.
    if (!stbi_write_png(file.c_str(), width, height, 4, top, -static_cast<int>(row))) {
        error = "cannot write '" + file + "'";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
    int channels = 0;
    // The 4 forces RGBA output whatever the file holds; channels receives the file's own count and
    // is not used.
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = "cannot read '" + file + "' (" + (reason ? reason : "unknown reason") + ")";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With height 3, file row 0 lands in memory row 2.
        std::memcpy(rgba.data() + row * static_cast<size_t>(height - 1 - y),
                    data + row * static_cast<size_t>(y), row);
    }
    stbi_image_free(data);
    return true;
}

}  // namespace Engine

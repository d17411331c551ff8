#pragma once
// PNG files of RGBA8 pixels kept bottom row first (the engine's texture and framebuffer order); the
// files themselves hold the top row first, as image viewers expect.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// False with a reason when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
// False with a reason when the file is missing or not an image.
bool ReadPng(const std::string& file, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error);

}  // namespace Engine

#pragma once
// The morvent executable of this build, run from a test in a window on SDL's offscreen driver (a software
// GLES context, no display needed), and the pictures it writes with --screenshot. Used by the tests that
// look at the real game's screens.
//
//   GameApp::Run({"--frames", "400", "--data-dir", dir, "--screenshot", "390:" + file}, dir / "out.txt");
//   const GameApp::Picture shot = GameApp::Load(file);  // bottom row first

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/window/PngFile.h"
#include "tests/support/GameProcess.h"

namespace GameApp {

namespace fs = std::filesystem;

inline fs::path Path() {
    return Morvent::Tests::GameProcess::Executable();
}

// Runs the executable with `args` (after its path) in a window on the offscreen video driver, stdout and
// stderr into `output`. The exit code, or -1 when it could not run or did not exit normally.
inline int Run(const std::vector<std::string>& args, const fs::path& output) {
    Morvent::Tests::GameRun run;
    run.args = args;
    run.videoDriver = "offscreen";
    run.output = output;
    return Morvent::Tests::RunGame(run).status;
}

inline std::string ReadAll(const fs::path& file) {
    return Morvent::Tests::ReadWholeFile(file);
}

inline void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A picture read from a PNG file; pixels bottom row first (ReadPng's order, the UI's y direction).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::size_t Count() const { return static_cast<std::size_t>(width) * height; }
    int Luma(std::size_t i) const {
        return (rgba[i * 4] * 299 + rgba[i * 4 + 1] * 587 + rgba[i * 4 + 2] * 114) / 1000;
    }
    // The pixel at a point of the 1920 x 1080 reference screen, y measured from the bottom as the UI does.
    std::size_t At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * width / 1920.0f), 0, width - 1);
        const int py = std::clamp(static_cast<int>(y * height / 1080.0f), 0, height - 1);
        return static_cast<std::size_t>(py) * width + px;
    }
    // The mean luma over a rectangle of the reference screen (x0..x1, y0..y1 from the bottom).
    double MeanLuma(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (float y = y0; y < y1; y += 4) {
            for (float x = x0; x < x1; x += 4) {
                sum += Luma(At(x, y));
                ++n;
            }
        }
        return n ? sum / n : 0;
    }
    // The share of the rectangle's pixels for which `test(r, g, b)` holds.
    template <class Test>
    double Share(float x0, float y0, float x1, float y1, Test test) const {
        int hits = 0, n = 0;
        for (float y = y0; y < y1; y += 2) {
            for (float x = x0; x < x1; x += 2) {
                const std::size_t i = At(x, y);
                hits += test(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]) ? 1 : 0;
                ++n;
            }
        }
        return n ? static_cast<double>(hits) / n : 0;
    }
};

inline Picture Load(const fs::path& file) {
    Picture p;
    std::string error;
    EXPECT_TRUE(Engine::ReadPng(file.string(), p.width, p.height, p.rgba, error)) << error;
    return p;
}

}  // namespace GameApp

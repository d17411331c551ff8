#pragma once
// Tests that draw: one window per test program (SDL's offscreen driver when there is no display, so a
// software GLES context works anywhere), a fresh world per test, and pixel reads of what was drawn.
// Without any GLES 3 context on the machine the drawing tests skip, saying why.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Screen.h"
#include "engine/window/GlRenderBackend.h"
#include "engine/window/Window.h"
#include "tests/support/WorldFixture.h"

// Kept open until the process ends (never closed, so the GL driver stays loaded for the leak report).
inline Engine::Window* TestWindow() {
    static Engine::Window* window = [] {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::WindowSettings settings;
        settings.title = "Morvent tests";
        settings.width = 320;
        settings.height = 180;
        return Engine::Window::Open(settings).release();
    }();
    return window;
}

struct Pixel {
    int r, g, b, a;
};

class DrawTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        window = TestWindow();
        if (!window) GTEST_SKIP() << "No OpenGL ES 3 context can be created on this machine.";
        // The window is shared: restore its size for every test.
        Engine::Screen::SetSize(window->Width(), window->Height());
    }

    // One whole windowed frame: events, the world's frame, finishing the drawing (no swap needed: reads
    // come from the frame just drawn).
    void DrawFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents(*world);
            world->RunFrame();
            window->Backend().FinishFrame();
        }
        ASSERT_TRUE(window->Backend().ReadScreen(width, height, pixels));
    }
    // x, y in pixels from the bottom-left corner.
    Pixel At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // At a fraction of the screen.
    Pixel AtFraction(float fx, float fy) const {
        return At(static_cast<int>(fx * (width - 1)), static_cast<int>(fy * (height - 1)));
    }
    static bool Near(Pixel p, int r, int g, int b, int tolerance = 12) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }
    // Pixels matching a predicate inside [x0, x1) x [y0, y1).
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& match) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += match(At(x, y)) ? 1 : 0;
        }
        return n;
    }

    Engine::Window* window = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

inline ::testing::AssertionResult PixelNear(Pixel p, int r, int g, int b, int tolerance = 12) {
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b
                                         << ") is not near (" << r << ", " << g << ", " << b << ")";
}

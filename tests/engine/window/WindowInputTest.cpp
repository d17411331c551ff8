// The window's real input events as the game receives them: SDL touch fingers become fingers 1, 2, ...
// (the lowest free number, kept for the whole touch) at their pixel of the screen, the left mouse button
// is the mouse finger 0 that presses and drags (and hovers without the button), and a focus loss cancels
// every held touch. Events are pushed into SDL's queue and go through the window's own event pump.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "tests/engine/window/WindowFixture.h"

namespace {

using Engine::FingerEvent;
using Engine::TouchPhase;

class WindowInput : public DrawTest {
protected:
    // One SDL touch event at (fx, fy), fractions of the window from its top-left corner, as SDL reports
    // touches.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        e.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Mouse events at window pixel (x, y) from the top-left corner.
    static void PushMouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.type = e.type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushMouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.which = 0;
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Runs one windowed frame and returns the finger events its input step applied.
    std::vector<FingerEvent> Frame() {
        window->PumpEvents(*world);
        world->RunFrame();
        return Engine::InputSystem::Get().FrameEvents();
    }
    // The screen pixel (y up from the bottom) of a window fraction from the top-left.
    Engine::Vector2 Pixel(float fx, float fy) const {
        return {fx * static_cast<float>(window->Width()), (1.0f - fy) * static_cast<float>(window->Height())};
    }
    void SetUp() override {
        DrawTest::SetUp();
        if (IsSkipped()) return;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

std::string Describe(const std::vector<FingerEvent>& events) {
    std::string text;
    for (const FingerEvent& e : events)
        text += std::to_string(e.id) + (e.mouse ? "m " : " ") + Engine::TouchPhaseName(e.phase) + " (" +
                std::to_string(e.position.x) + ", " + std::to_string(e.position.y) + ")\n";
    return text;
}

TEST_F(WindowInput, TouchFingersBecomeNumberedFingersAtTheirScreenPixel) {
    // Two fingers land, one moves, the first lifts, and a third takes the freed number.
    PushFinger(SDL_FINGERDOWN, 5001, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 9002, 0.75f, 0.1f);
    std::vector<FingerEvent> got = Frame();
    ASSERT_EQ(got.size(), 2u) << Describe(got);
    EXPECT_EQ(got[0].id, 1);
    EXPECT_EQ(got[0].phase, TouchPhase::Began);
    EXPECT_FALSE(got[0].mouse);
    EXPECT_EQ(got[0].position, Pixel(0.25f, 0.5f));
    EXPECT_EQ(got[1].id, 2);
    EXPECT_EQ(got[1].position, Pixel(0.75f, 0.1f)) << "y counts up from the bottom of the screen";
    EXPECT_EQ(Engine::InputSystem::Get().TouchCount(), 2);

    PushFinger(SDL_FINGERMOTION, 9002, 0.5f, 0.2f);
    PushFinger(SDL_FINGERUP, 5001, 0.3f, 0.5f);
    got = Frame();
    ASSERT_EQ(got.size(), 2u) << Describe(got);
    EXPECT_EQ(got[0].id, 2);
    EXPECT_EQ(got[0].phase, TouchPhase::Moved);
    EXPECT_EQ(got[0].position, Pixel(0.5f, 0.2f));
    EXPECT_EQ(got[1].id, 1);
    EXPECT_EQ(got[1].phase, TouchPhase::Ended);

    PushFinger(SDL_FINGERDOWN, 777, 0.1f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 123, 0.1f, 0.9f);  // never went down: ignored
    got = Frame();
    ASSERT_EQ(got.size(), 1u) << Describe(got);
    EXPECT_EQ(got[0].id, 1) << "the lowest free number";
    EXPECT_EQ(got[0].phase, TouchPhase::Began);

    // Losing the focus cancels both held fingers.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = 0;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    got = Frame();
    int cancelled = 0;
    for (const FingerEvent& e : got) cancelled += e.phase == TouchPhase::Cancelled ? 1 : 0;
    EXPECT_EQ(cancelled, 2) << Describe(got);
    EXPECT_EQ(Engine::InputSystem::Get().TouchCount(), 0);
    world->SetFocus(true);
}

TEST_F(WindowInput, TheLeftMouseButtonIsTheMouseFingerThatPressesDragsAndHovers) {
    const int w = window->Width(), h = window->Height();
    PushMouseMotion(10, 20);
    std::vector<FingerEvent> got = Frame();
    ASSERT_EQ(got.size(), 1u) << Describe(got);
    EXPECT_TRUE(got[0].mouse);
    EXPECT_EQ(got[0].phase, TouchPhase::Hover);
    EXPECT_EQ(Engine::InputSystem::Get().TouchCount(), 0) << "hovering touches nothing";

    PushMouseButton(true, w / 4, h / 4);
    got = Frame();
    ASSERT_EQ(got.size(), 1u) << Describe(got);
    EXPECT_EQ(got[0].id, 0);
    EXPECT_TRUE(got[0].mouse);
    EXPECT_EQ(got[0].phase, TouchPhase::Began);
    const Engine::Vector2 pressed{static_cast<float>(w / 4), static_cast<float>(h - h / 4)};
    EXPECT_EQ(got[0].position, pressed);
    EXPECT_TRUE(Engine::InputSystem::Get().PrimaryPressedThisFrame());
    EXPECT_EQ(Engine::InputSystem::Get().PointerPosition(), pressed);

    PushMouseMotion(w / 2, h / 2);
    PushMouseButton(true, w / 2, h / 2);  // a second press while held adds nothing
    got = Frame();
    ASSERT_EQ(got.size(), 1u) << Describe(got);
    EXPECT_EQ(got[0].phase, TouchPhase::Moved);
    EXPECT_FALSE(Engine::InputSystem::Get().PrimaryPressedThisFrame());

    PushMouseButton(false, w / 2, h / 2);
    got = Frame();
    ASSERT_EQ(got.size(), 1u) << Describe(got);
    EXPECT_EQ(got[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Engine::InputSystem::Get().TouchCount(), 0);
}

}  // namespace

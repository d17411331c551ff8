#pragma once
// Taps as a finger makes them: the touch goes down at a screen point in one frame and is lifted there in
// the next, through the input system, so the UI's pointer dispatcher decides what it lands on (a widget
// covered by another, hidden, or not laid out yet is missed as it would be on a phone).

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace FingerTaps {

inline constexpr int kFinger = 1;

// The centre of `object`'s rectangle in screen pixels (its laid-out position and scale).
inline Engine::Vector2 ScreenCentre(const Engine::SceneObject* object) {
    const Engine::RectTransform* rect = Engine::GetRectTransform(object);
    EXPECT_NE(rect, nullptr) << "a tapped object has a rectangle transform";
    if (rect == nullptr) return {};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Down at `point`, one frame, up at `point`, one frame.
inline void TapAt(Engine::World& world, Engine::Vector2 point, int finger = kFinger) {
    Engine::InputSystem& input = Engine::InputSystem::Get();
    input.QueueTouch(finger, Engine::TouchPhase::Began, point);
    world.RunFrames(1);
    input.QueueTouch(finger, Engine::TouchPhase::Ended, point);
    world.RunFrames(1);
}

inline void Tap(Engine::World& world, const Engine::SceneObject* object, int finger = kFinger) {
    TapAt(world, ScreenCentre(object), finger);
}

}  // namespace FingerTaps

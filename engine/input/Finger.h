#pragma once
// Touch fingers and the pointer events they are made of. Positions are screen pixels from the bottom-left
// corner, y up. The mouse is finger 0 (its left button is the press); touch fingers keep the id the
// platform gave them for as long as they touch.

#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase {
    Began,       // the finger touched (the mouse button went down)
    Moved,       // it moved while touching
    Stationary,  // it touches and did not move this frame
    Ended,       // it was lifted
    Cancelled,   // the system took the touch away (ends without a click)
    Hover,       // mouse only: the pointer moved with the button up
};

// Parses "began", "moved", "stationary", "ended", "cancelled" or "hover" (any case). False otherwise.
bool ParseTouchPhase(std::string_view text, TouchPhase& out);
const char* TouchPhaseName(TouchPhase phase);

// One change of one finger, as a backend, a test or the input script reports it.
struct FingerEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // screen pixels
    bool mouse = false;
};

// A finger touching the screen this frame (including one that ended this frame).
struct Finger {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels
    Vector2 startPosition;  // where it touched down
    Vector2 delta;          // movement this frame, pixels
    bool mouse = false;
};

}  // namespace Engine

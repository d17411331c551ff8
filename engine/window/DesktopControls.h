#pragma once
// Desktop stand-ins for the touch controls, fed by the window before each frame and queued into the
// input system like real fingers, so the UI handles them exactly as touches:
// - direction keys held drive a finger on the on-screen move stick (the active stick whose object name
//   contains "Move", else the left-most one), pressed at the stick's centre and held at the rim in the
//   keys' direction; released when no key is held;
// - a pause tap presses and lifts a finger on the centre of the pause button a player sees on top: the
//   object whose name contains "Pause" that takes clicks (any click handler, interactable when it is a
//   selectable) and that a touch on its centre reaches; the top-most in the drawing order when several
//   are shown (a screen over another carrying its own), none when every one is covered.
// No SDL here: the window passes key states in.

#include "engine/math/Vector2.h"

namespace Engine {

class InputSystem;

class DesktopControls {
public:
    // Finger ids of the stand-in fingers (the mouse is 0, touch fingers count up from 1).
    static constexpr int kStickFinger = 90;
    static constexpr int kTapFinger = 91;

    // Once per frame, before the frame runs, with the direction keys held now.
    void UpdateStick(InputSystem& input, bool up, bool left, bool down, bool right);
    // Queues a tap on the shown pause button; false when none is shown.
    bool TapPause(InputSystem& input);

    bool StickHeld() const { return held; }

private:
    bool held = false;
    Vector2 position;  // screen pixels of the stand-in finger
};

}  // namespace Engine

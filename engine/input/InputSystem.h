#pragma once
// The input service of a world. Backends, tests and the input script queue finger, key and text events
// at any time; at step 4 of the frame the system applies them in queue order: the finger table is
// updated, the frame's pointer events go to the pointer sink (the UI), then input actions raise their
// performed and cancelled callbacks. Deterministic: the same queued events give the same calls.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Finger.h"
#include "engine/input/InputScript.h"

namespace Engine {

class InputAction;

// Receives the frame's pointer events at step 4, in the order they happened (the UI toolkit).
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void DispatchPointerEvents(const std::vector<FingerEvent>& events) = 0;
};

class InputSystem final : public WorldSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The running world's input system (created on first use).
    static InputSystem& Get();

    int Order() const override { return -100; }
    void Input() override;
    // A focus loss ends every press with up and end-drag (never a click), so nothing stays pressed.
    void FocusChanged(bool hasFocus) override {
        if (!hasFocus) CancelAllTouches();
    }

    // ---- queueing (delivered at the next step 4) ----
    void QueueFinger(const FingerEvent& event);
    void QueueTouch(int finger, TouchPhase phase, Vector2 position) {
        QueueFinger({finger, phase, position});
    }
    // The mouse as finger 0: Began/Ended for the left button, Moved while it is down, Hover while it is up.
    void QueueMouse(TouchPhase phase, Vector2 position) { QueueFinger({0, phase, position, true}); }
    void QueueKey(std::string_view key, bool down);
    // Typed text (UTF-8) for the focused input field.
    void QueueText(std::string_view utf8);
    // Ends every touching finger with Cancelled (focus loss, system gesture): receivers get up and end drag
    // but never a click. Takes effect at the next step 4.
    void CancelAllTouches();

    // ---- this frame's state (valid after step 4) ----
    // Fingers touching now, plus those that ended or were cancelled this frame, in touch-down order.
    const std::vector<Finger>& Fingers() const { return fingers; }
    const Finger* FindFinger(int id) const;
    // Touching fingers (not ended) count.
    int TouchCount() const;
    const std::vector<FingerEvent>& FrameEvents() const { return frameEvents; }
    // A press of the primary pointer (the mouse button, or a first finger while no other touched) began
    // this frame.
    bool PrimaryPressedThisFrame() const { return primaryPressedThisFrame; }
    // The primary pointer's last known position, screen pixels.
    Vector2 PointerPosition() const { return pointerPosition; }
    bool IsKeyHeld(std::string_view key) const;
    bool WasKeyPressedThisFrame(std::string_view key) const;
    // Keys that went down this frame, in order (repeats included).
    const std::vector<std::string>& KeysPressedThisFrame() const { return keysPressed; }
    const std::string& TextThisFrame() const { return text; }

    // ---- wiring ----
    void SetPointerSink(PointerSink* sink) { pointerSink = sink; }
    PointerSink* GetPointerSink() const { return pointerSink; }
    // Screen size in pixels, used to scale script positions from the reference screen (default 1920 x 1080;
    // the UI installs the real screen).
    void SetScreenSizeSource(std::function<Vector2()> source) { screenSize = std::move(source); }
    Vector2 ScreenSize() const;

    // Replays `script` from the next step 4 on (frames already past are delivered at once, in order).
    void PlayScript(InputScript script);
    // Loads the script file (the app's --input-script) and plays it. False with a message naming the
    // file, and the line when it is malformed; nothing is played then.
    bool PlayScriptFile(const std::string& filePath, std::string& error);
    bool IsScriptFinished() const { return scriptNext >= script.touches.size(); }

    // Internal: actions register while enabled.
    void AddAction(InputAction* action);
    void RemoveAction(InputAction* action);
    const std::shared_ptr<void>& ActionRegistryToken() const { return registryToken; }

private:
    struct KeyEvent {
        std::string key;
        bool down = false;
    };
    struct Queued {
        enum class Kind { Finger, Key, Text, CancelAll } kind = Kind::Finger;
        FingerEvent finger;
        std::string text;
        bool down = false;
    };

    void ApplyFinger(const FingerEvent& event);
    void ApplyKey(const std::string& key, bool down);
    bool ActionPressed(const InputAction& action) const;

    std::vector<Queued> queue;
    std::vector<Finger> fingers;
    std::vector<FingerEvent> frameEvents;
    std::unordered_set<std::string> heldKeys;
    std::vector<std::string> keysPressed;
    std::string text;
    Vector2 pointerPosition;
    bool primaryPressedThisFrame = false;
    PointerSink* pointerSink = nullptr;
    std::function<Vector2()> screenSize;
    InputScript script;
    size_t scriptNext = 0;
    std::vector<InputAction*> actions;
    std::shared_ptr<void> registryToken;
};

}  // namespace Engine

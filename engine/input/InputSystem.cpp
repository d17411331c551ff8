/*
 * Collects input in a queue and applies it once a frame in Input, which first clears what belonged
 * to the frame before. Script touches that are due go ahead of the queued events; finger events
 * update the finger table and `frameEvents`, the sink gets those events, and only then do keys run
 * the action callbacks. ApplyFinger and ApplyKey drop events that do not fit the current state, so
 * a finger cannot begin twice and a key repeat does not press an action again. Actions are held as
 * plain pointers, and the destructor detaches those still registered.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/InputAction.h"
#include "engine/log/Log.h"

namespace Engine {

// Nothing here reads the int; it only gives the shared pointer an object to own.
InputSystem::InputSystem() : registryToken(std::make_shared<int>(0)) {}

InputSystem::~InputSystem() {
    // Actions outliving the world find their registry gone and forget it.
    for (InputAction* a : actions) {
        a->system = nullptr;
        a->registry.reset();
        a->enabled = false;
        // The press is dropped silently: no cancelled callback is raised from here.
        a->pressed = false;
    }
}

InputSystem& InputSystem::Get() {
    return World::Get().GetSystem<InputSystem>();
}

void InputSystem::QueueFinger(const FingerEvent& event) {
    Queued q;
    q.kind = Queued::Kind::Finger;
    q.finger = event;
    queue.push_back(std::move(q));
}

void InputSystem::QueueKey(std::string_view key, bool down) {
    Queued q;
    q.kind = Queued::Kind::Key;
    // The key is copied because the caller's view may be gone by the time Input runs.
    q.text = std::string(key);
    q.down = down;
    queue.push_back(std::move(q));
}

void InputSystem::QueueText(std::string_view utf8) {
    Queued q;
    q.kind = Queued::Kind::Text;
    q.text = std::string(utf8);
    queue.push_back(std::move(q));
}

// The cancel takes its place in the queue: a finger that began before it is cancelled, and one
// whose began is queued after it stays down.
void InputSystem::CancelAllTouches() {
    Queued q;
    q.kind = Queued::Kind::CancelAll;
    queue.push_back(std::move(q));
}

Vector2 InputSystem::ScreenSize() const {
    return screenSize ? screenSize() : Vector2(1920, 1080);
}

void InputSystem::PlayScript(InputScript value) {
    script = std::move(value);
    scriptNext = 0;
}

bool InputSystem::PlayScriptFile(const std::string& filePath, std::string& error) {
    // Loading into a local keeps the current script playing when the file is refused.
    InputScript loaded;
    if (!InputScript::Load(filePath, loaded, error)) return false;
    PlayScript(std::move(loaded));
    return true;
}

// A finger that ended this frame is still found, since it leaves the table at the next Input, so
// look at its phase. The pointer does not outlast a change of the table.
const Finger* InputSystem::FindFinger(int id) const {
    for (const Finger& f : fingers) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

int InputSystem::TouchCount() const {
    int n = 0;
    for (const Finger& f : fingers) {
        if (f.phase != TouchPhase::Ended && f.phase != TouchPhase::Cancelled) ++n;
    }
    return n;
}

bool InputSystem::IsKeyHeld(std::string_view key) const {
    return heldKeys.count(std::string(key)) > 0;
}

bool InputSystem::WasKeyPressedThisFrame(std::string_view key) const {
    return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
}

void InputSystem::Input() {
    // Fingers that ended last frame leave; the others are stationary until an event says otherwise.
    std::erase_if(fingers, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled;
    });
    for (Finger& f : fingers) {
        f.phase = TouchPhase::Stationary;
        f.delta = Vector2::Zero();
    }
    frameEvents.clear();
    keysPressed.clear();
    text.clear();
    primaryPressedThisFrame = false;

    // Script touches due by this frame join the queue ahead of what backends queued meanwhile.
    const long long frame = World::Get().GetClock().frame;
    std::vector<Queued> pending;
    // Read once, so that all script touches of this frame are scaled by the same size.
    const Vector2 screen = ScreenSize();
    while (scriptNext < script.touches.size() && script.touches[scriptNext].frame <= frame) {
        const ScriptedTouch& t = script.touches[scriptNext++];
        Queued q;
        q.finger = {t.finger, t.phase, ScriptToScreen({t.x, t.y}, screen), t.mouse};
        pending.push_back(std::move(q));
    }
    for (Queued& q : queue) pending.push_back(std::move(q));
    // Emptied before the sink and the callbacks run, so whatever they queue waits for the next
    // frame and does not disturb this walk.
    queue.clear();

    // Keys are set aside until the pointer events are out, so a key queued before a touch still
    // acts after it. While the sink runs, `text` is complete but `keysPressed` is still empty and
    // `heldKeys` is as the last frame left it.
    std::vector<KeyEvent> keys;
    for (const Queued& q : pending) {
        switch (q.kind) {
            case Queued::Kind::Finger:
                ApplyFinger(q.finger);
                break;
            case Queued::Kind::Key:
                keys.push_back({q.text, q.down});
                break;
            case Queued::Kind::Text:
                text += q.text;
                break;
            case Queued::Kind::CancelAll: {
                // Gathered first, because ApplyFinger changes the phases this loop tests.
                std::vector<FingerEvent> cancels;
                for (const Finger& f : fingers) {
                    if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Cancelled) continue;
                    cancels.push_back({f.id, TouchPhase::Cancelled, f.position, f.mouse});
                }
                for (const FingerEvent& e : cancels) ApplyFinger(e);
                break;
            }
        }
    }

    if (pointerSink && !frameEvents.empty()) pointerSink->DispatchPointerEvents(frameEvents);

    for (const KeyEvent& k : keys) ApplyKey(k.key, k.down);
}

void InputSystem::ApplyFinger(const FingerEvent& e) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == e.id; });
    const bool touching =
        it != fingers.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Cancelled;
    if (e.phase == TouchPhase::Hover) {
        if (touching) {
            Log::Warning("Input: hover of finger " + std::to_string(e.id) + " while it touches; ignored.");
            return;
        }
        // A hover moves the pointer and is reported, but makes no entry in the finger table.
        pointerPosition = e.position;
        frameEvents.push_back(e);
        return;
    }
    if (e.phase == TouchPhase::Began) {
        if (touching) {
            Log::Warning("Input: finger " + std::to_string(e.id) + " began while already touching; ignored.");
            return;
        }
        if (it != fingers.end()) fingers.erase(it);  // ended earlier this frame: a new touch replaces it
        // The count is taken before the new finger is added: a first finger finds 0 and is
        // primary, a second one finds 1 and is not. A mouse press is primary either way.
        if (e.mouse || TouchCount() == 0) {
            primaryPressedThisFrame = true;
            pointerPosition = e.position;
        }
        Finger f;
        f.id = e.id;
        f.phase = TouchPhase::Began;
        f.position = f.startPosition = e.position;
        f.mouse = e.mouse;
        fingers.push_back(f);
        frameEvents.push_back(e);
        return;
    }
    if (!touching) {
        // A stationary event changes nothing, so for a finger that is not down it is dropped
        // without a warning.
        if (e.phase != TouchPhase::Stationary) {
            Log::Warning(std::string("Input: ") + TouchPhaseName(e.phase) + " of finger " +
                         std::to_string(e.id) + " that does not touch; ignored.");
        }
        return;
    }
    Finger& f = *it;
    if (e.phase == TouchPhase::Stationary) return;
    // Moves within one frame add up: from x 100 to 110 and then to 130 gives a delta of 10 + 20 =
    // 30.
    f.delta += e.position - f.position;
    f.position = e.position;
    // A move after an earlier event this frame keeps Began visible for the frame.
    if (!(e.phase == TouchPhase::Moved && f.phase == TouchPhase::Began)) f.phase = e.phase;
    // The table is in touch-down order, so with fingers 3 and 5 down in that order, moves of 5
    // leave the pointer alone.
    if (f.mouse || fingers.front().id == f.id) pointerPosition = e.position;
    // A tap that begins and ends within one frame shows only as Ended in the table, while both
    // events are kept here.
    frameEvents.push_back(e);
}

bool InputSystem::ActionPressed(const InputAction& action) const {
    for (const std::string& b : action.bindings) {
        if (heldKeys.count(b)) return true;
    }
    return false;
}

void InputSystem::ApplyKey(const std::string& key, bool down) {
    if (down) {
        // Recorded before the repeat test below, so that repeats are listed too.
        keysPressed.push_back(key);
        if (!heldKeys.insert(key).second) return;  // a repeat changes no action
    } else if (heldKeys.erase(key) == 0) {
        return;
    }
    const long long frame = World::Get().GetClock().frame;
    // Callbacks may enable or disable actions: walk a snapshot and skip those that left meanwhile.
    std::vector<InputAction*> snapshot = actions;
    for (InputAction* a : snapshot) {
        // The pointer is only compared until it is found in the list, so an action that an earlier
        // callback removed, and perhaps destroyed, is not read.
        if (std::find(actions.begin(), actions.end(), a) == actions.end()) continue;
        if (std::find(a->bindings.begin(), a->bindings.end(), key) == a->bindings.end()) continue;
        const bool now = ActionPressed(*a);
        // An action bound to two keys stays pressed when one of them is released while the other
        // is held, and raises nothing.
        if (now == a->pressed) continue;
        // The state is set before the callback so that the callback sees it, and `a` is not used
        // again once the callback returns.
        a->pressed = now;
        if (now) {
            a->performedFrame = frame;
            a->performed.Invoke();
        } else {
            a->cancelled.Invoke();
        }
    }
}

void InputSystem::AddAction(InputAction* action) {
    // Adding an action twice keeps one entry, so a key change cannot raise it twice.
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void InputSystem::RemoveAction(InputAction* action) {
    std::erase(actions, action);
}

}  // namespace Engine

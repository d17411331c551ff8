/*
 * Turns desktop key states into touch events that are queued on the input system, so the on-screen
 * controls need no keyboard code of their own. UpdateStick keeps one finger alive between calls,
 * with held and position remembering whether it is down and where it was last reported. TapPause
 * keeps no state: it searches the UI drawing order and queues a complete press and lift in one
 * call.
 */
#include "engine/window/DesktopControls.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Only the name is lowered, so the word must be passed in lower case: "pause" matches "BtnPause",
// while "Pause" would match nothing.
bool NameContains(const SceneObject* o, std::string_view word) {
    std::string name = o->Name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(word) != std::string::npos;
}

// The first active stick with "move" in its name wins at once; otherwise the smallest x wins. Null
// when no stick is active with a rectangle.
OnScreenJoystick* FindMoveStick() {
    OnScreenJoystick* best = nullptr;
    float bestX = 0;
    for (OnScreenJoystick* stick : FindAll<OnScreenJoystick>()) {
        if (!stick->IsActiveAndEnabled() || !GetRectTransform(stick->Owner())) continue;
        if (NameContains(stick->Owner(), "move")) return stick;
        const float x = GetRectTransform(stick->Owner())->Position().x;
        if (!best || x < bestX) {
            best = stick;
            bestX = x;
        }
    }
    return best;
}

Vector2 Centre(const RectTransform& r) {
    Vector3 corners[4];
    r.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

// Opposite keys cancel out, so left and right together count as no direction and lift the finger.
void DesktopControls::UpdateStick(InputSystem& input, bool up, bool left, bool down, bool right) {
    Vector2 direction{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                      (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    // The scene is searched only while a key or the finger is down.
    OnScreenJoystick* stick = held || direction != Vector2::Zero() ? FindMoveStick() : nullptr;
    if (direction == Vector2::Zero() || !stick) {
        // If the stick vanished while held, the touch is cancelled at its last position rather
        // than ended.
        if (held) input.QueueTouch(kStickFinger, stick ? TouchPhase::Ended : TouchPhase::Cancelled, position);
        held = false;
        return;
    }
    const RectTransform* rect = GetRectTransform(stick->Owner());
    const Vector3 pivot = rect->Position();
    const Vector2 centre{pivot.x, pivot.y};
    // Just inside the rim, in screen pixels.
    const float radius = stick->MovementRange() * rect->LossyScale().x * 0.95f;
    // Normalising keeps diagonals on the same circle: up and right give (0.707, 0.707) times the
    // radius.
    const Vector2 target = centre + direction.Normalized() * radius;
    if (!held) {
        // A real finger already on the stick keeps it.
        if (stick->IsHeld()) return;
        input.QueueTouch(kStickFinger, TouchPhase::Began, centre);
        held = true;
        position = centre;
    }
    if (target != position) {
        input.QueueTouch(kStickFinger, TouchPhase::Moved, target);
        position = target;
    }
}

bool DesktopControls::TapPause(InputSystem& input) {
    // From the top of the drawing order down: the first pause button a finger on its centre would reach
    // (nothing drawn over it takes the touch), so with several screens stacked the one in front is tapped
    // and a covered one is not.
    UiSystem& ui = UiSystem::Get();
    // A copy, so the iterators stay valid if a call inside the loop rebuilds the system's own
    // list.
    const std::vector<UiSystem::DrawEntry> order = ui.DrawOrder();
    for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        if (!entry->hitTarget || !entry->graphic->IsActiveAndEnabled()) continue;
        SceneObject* button = FindHandlerObject<IPointerClickHandler>(entry->graphic->Owner());
        if (!button || !NameContains(button, "pause")) continue;
        if (const Selectable* selectable = button->GetComponent<Selectable>();
            selectable && !selectable->IsInteractable())
            continue;
        if (CanvasGroup::EffectiveAlpha(button) <= 0.01f) continue;
        const RectTransform* rect = GetRectTransform(button);
        if (!rect) continue;
        const Vector2 at = Centre(*rect);
        const Graphic* hit = ui.Raycast(at);
        // The hit may be a child such as a label, so the click handlers are compared, not the
        // graphics.
        if (!hit || FindHandlerObject<IPointerClickHandler>(hit->Owner()) != button) continue;
        input.QueueTouch(kTapFinger, TouchPhase::Began, at);
        input.QueueTouch(kTapFinger, TouchPhase::Ended, at);
        return true;
    }
    return false;
}

}  // namespace Engine

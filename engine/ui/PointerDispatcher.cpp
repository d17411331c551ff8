/*
 * Turns finger and mouse events into enter, exit, down, up, click and drag calls on scene objects.
 * Dispatch finds the pointer's state, moves it, raycasts for the object under it and runs Press,
 * Move, Release or UpdateHover by phase. Press picks the receivers for the whole gesture, and
 * later steps send to those rather than to whatever lies under the pointer by then. The list of
 * pointer states is shared, and HeldByOther reads it to keep two pointers from driving one object.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
constexpr float kDragThreshold = 10.0f;  // reference pixels, times the canvas scale factor

// The object of the nearest drag receiver: one implementing any of the three drag interfaces.
SceneObject* FindDragObject(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            // Disabled components do not count, so the search can go on to an ancestor.
            if (!c->IsActiveAndEnabled()) continue;
            Component* p = c.get();
            if (dynamic_cast<IDragHandler*>(p) || dynamic_cast<IBeginDragHandler*>(p) ||
                dynamic_cast<IEndDragHandler*>(p))
                return o;
        }
    }
    return nullptr;
}
}  // namespace

PointerDispatcher::PointerState& PointerDispatcher::StateOf(const FingerEvent& e) {
    for (PointerState& s : pointers) {
        // Both fields must match, because a finger and the mouse may carry the same id.
        if (s.id == e.id && s.mouse == e.mouse) return s;
    }
    PointerState s;
    s.id = e.id;
    s.mouse = e.mouse;
    // Starting at the event's own position makes the first delta zero instead of a jump from the
    // origin.
    s.position = e.position;
    pointers.push_back(s);
    return pointers.back();
}

bool PointerDispatcher::IsPointerOverUi(int pointerId) const {
    for (const PointerState& s : pointers) {
        // The pressed object counts too, so a pointer that slid off the UI still reads as over it
        // until release.
        if (s.id == pointerId && (s.hovered.IsAlive() || s.pressObject.IsAlive())) return true;
    }
    return false;
}

PointerEventData PointerDispatcher::MakeData(const PointerState& s, Vector2 delta, SceneObject* hit) const {
    PointerEventData d;
    d.pointerId = s.id;
    d.position = s.position;
    d.delta = delta;
    d.pressPosition = s.pressPosition;
    d.mouse = s.mouse;
    d.dragging = s.dragging;
    d.hitObject = hit;
    d.pressObject = s.pressObject.Get();
    return d;
}

bool PointerDispatcher::HeldByOther(const PointerState& s, const SceneObject* object) const {
    if (!object) return false;
    for (const PointerState& o : pointers) {
        // Only a pressed pointer holds objects; a hovering mouse does not block a finger.
        if (&o == &s || !o.pressed) continue;
        if (o.pressObject == object || o.downTarget == object || o.upTarget == object ||
            o.clickTarget == object || o.dragTarget == object)
            return true;
    }
    return false;
}

template <class I>
SceneObject* PointerDispatcher::Receiver(const PointerState& s, SceneObject* hit) const {
    SceneObject* o = FindHandlerObject<I>(hit);
    // When the nearest handler is held by another pointer there is no receiver at all; the search
    // does not continue to its parents.
    return HeldByOther(s, o) ? nullptr : o;
}

void PointerDispatcher::Dispatch(const FingerEvent& e) {
    PointerState& s = StateOf(e);
    // Must be taken before the stored position is overwritten.
    const Vector2 delta = e.position - s.position;
    s.position = e.position;
    Graphic* g = ui.Raycast(e.position);
    SceneObject* hit = g ? g->Owner() : nullptr;

    switch (e.phase) {
        case TouchPhase::Hover:
            if (!s.pressed) UpdateHover(s, hit, MakeData(s, delta, hit));
            break;
        case TouchPhase::Began: {
            // A repeated Began while pressed is ignored, so the running gesture keeps its targets.
            if (s.pressed) break;
            Canvas* canvas = g ? g->GetCanvas() : nullptr;
            Press(s, hit, canvas ? canvas->ScaleFactor() : 1.0f);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            PointerEventData d = MakeData(s, delta, hit);
            UpdateHover(s, hit, d);
            if (s.pressed && e.phase == TouchPhase::Moved) Move(s, d);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            PointerEventData d = MakeData(s, delta, hit);
            if (s.pressed) {
                UpdateHover(s, hit, d);
                // The data is built again because the exit and enter handlers just run may have
                // destroyed the pressed object.
                Release(s, hit, MakeData(s, delta, hit), e.phase == TouchPhase::Cancelled);
            }
            break;
        }
    }
    // Touch pointers exist only while touching.
    if (!e.mouse && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)) {
        const int id = e.id;
        // s refers into this list, so it must not be used after the erase.
        std::erase_if(pointers, [id](const PointerState& p) { return p.id == id && !p.mouse; });
    }
}

void PointerDispatcher::Press(PointerState& s, SceneObject* hit, float scale) {
    s.pressed = true;
    s.pressPosition = s.position;
    s.dragging = false;
    s.upSent = false;
    // At a canvas scale of 2 the pointer must travel more than 20 pixels before a drag begins.
    s.dragThreshold = kDragThreshold * scale;
    // Each kind of receiver is searched for separately, so a child can take the click while its
    // ancestor takes the drag.
    s.downTarget = Receiver<IPointerDownHandler>(s, hit);
    s.upTarget = Receiver<IPointerUpHandler>(s, hit);
    s.clickTarget = Receiver<IPointerClickHandler>(s, hit);
    s.dragTarget = nullptr;
    if (SceneObject* drag = FindDragObject(hit); !HeldByOther(s, drag)) s.dragTarget = drag;
    // This is the object reported as pressed, and the one Move compares with the drag target. It
    // stays null when the hit has only a drag receiver.
    s.pressObject = s.downTarget ? s.downTarget : (s.clickTarget ? s.clickTarget : s.upTarget);
    s.eligibleForClick = s.clickTarget.IsAlive();

    // Enter comes at down for touch; the mouse already hovers.
    PointerEventData d = MakeData(s, Vector2::Zero(), hit);
    UpdateHover(s, hit, d);
    d = MakeData(s, Vector2::Zero(), hit);
    SendToHandlers<IPointerDownHandler>(s.downTarget.Get(),
                                        [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void PointerDispatcher::Move(PointerState& s, const PointerEventData& moved) {
    if (!s.dragging && s.dragTarget.IsAlive() &&
        (s.position - s.pressPosition).Magnitude() > s.dragThreshold) {
        s.dragging = true;
        SceneObject* drag = s.dragTarget.Get();
        // Dragging something else than what was pressed ends the press without a click.
        if (s.pressObject.Get() != drag) {
            PointerEventData d = MakeData(s, moved.delta, moved.hitObject);
            // If one object takes both press and drag, its up waits for Release and a click stays
            // possible. Otherwise the up goes out now, and upSent keeps Release from sending a
            // second one.
            if (!s.upSent && s.upTarget.Get() != drag) {
                s.upSent = true;
                SendToHandlers<IPointerUpHandler>(s.upTarget.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            }
            if (s.clickTarget.Get() != drag) s.eligibleForClick = false;
        }
        PointerEventData d = MakeData(s, moved.delta, moved.hitObject);
        SendToHandlers<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that starts a drag also reaches this, so OnBeginDrag is followed by OnDrag within
    // the same event.
    if (s.dragging) {
        PointerEventData d = MakeData(s, moved.delta, moved.hitObject);
        SendToHandlers<IDragHandler>(s.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void PointerDispatcher::Release(PointerState& s, SceneObject* hit, const PointerEventData& d,
                                bool cancelled) {
    if (!s.upSent) {
        s.upSent = true;
        SendToHandlers<IPointerUpHandler>(s.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    // A click needs the release to lead to the same click handler as the press, so letting go over
    // a child of the pressed button still counts. The order is up, click, end of drag.
    if (!cancelled && s.eligibleForClick && s.clickTarget.IsAlive() &&
        FindHandlerObject<IPointerClickHandler>(hit) == s.clickTarget.Get()) {
        SendToHandlers<IPointerClickHandler>(s.clickTarget.Get(),
                                             [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (s.dragging) {
        PointerEventData end = d;
        end.dragging = true;
        SendToHandlers<IEndDragHandler>(s.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(end); });
    }
    // Cleared only after the handlers have run, so until then the objects still read as held to
    // other pointers.
    s.pressed = false;
    s.dragging = false;
    s.pressObject = nullptr;
    s.downTarget = nullptr;
    s.upTarget = nullptr;
    s.clickTarget = nullptr;
    s.dragTarget = nullptr;
    s.eligibleForClick = false;
    // A touch leaves at release; the mouse keeps hovering.
    if (!s.mouse) UpdateHover(s, nullptr, d);
}

void PointerDispatcher::UpdateHover(PointerState& s, SceneObject* hit, const PointerEventData& data) {
    SceneObject* old = s.hovered.Get();
    if (old && old->IsMarked()) old = nullptr;
    // Moving about within the same object sends nothing.
    if (old == hit) return;
    s.hovered = hit;
    // The old chain is kept aside so the two can be compared. Going from one button to another in
    // the same panel exits the first and enters the second, while the panel is in both chains and
    // gets neither call.
    std::vector<Ref<SceneObject>> oldChain = std::move(s.hoverChain);
    s.hoverChain.clear();
    for (SceneObject* o = hit; o; o = o->Parent()) s.hoverChain.emplace_back(o);

    PointerEventData d = data;
    d.hitObject = hit;
    auto contains = [](const std::vector<Ref<SceneObject>>& chain, const SceneObject* o) {
        return std::any_of(chain.begin(), chain.end(),
                           [o](const Ref<SceneObject>& r) { return r.Get() == o; });
    };
    // Exits innermost first for what the pointer left, then enters outermost first for what it reached.
    // Objects another finger holds are left alone.
    for (const Ref<SceneObject>& r : oldChain) {
        SceneObject* o = r.Get();
        if (!o || contains(s.hoverChain, o) || HeldByOther(s, o)) continue;
        SendToHandlers<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    for (auto it = s.hoverChain.rbegin(); it != s.hoverChain.rend(); ++it) {
        SceneObject* o = it->Get();
        if (!o || contains(oldChain, o) || HeldByOther(s, o)) continue;
        SendToHandlers<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

}  // namespace Engine

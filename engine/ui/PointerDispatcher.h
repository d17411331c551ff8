#pragma once
// Turns finger events into UI pointer events, one state machine per pointer (see PointerEvents.h for the
// rules). Internal to the UI system.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Finger.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class UiSystem;

class PointerDispatcher {
public:
    explicit PointerDispatcher(UiSystem& ui) : ui(ui) {}

    void Dispatch(const FingerEvent& event);
    bool IsPointerOverUi(int pointerId) const;

private:
    struct PointerState {
        int id = 0;
        bool mouse = false;
        bool pressed = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<SceneObject> hovered;                  // object of the top-most hit graphic
        std::vector<Ref<SceneObject>> hoverChain;  // it and its ancestors, innermost first
        Ref<SceneObject> pressObject;
        Ref<SceneObject> downTarget;
        Ref<SceneObject> upTarget;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
        bool eligibleForClick = false;
        bool upSent = false;
        bool dragging = false;
        float dragThreshold = 10.0f;  // pixels
    };

    PointerState& StateOf(const FingerEvent& e);
    PointerEventData MakeData(const PointerState& s, Vector2 delta, SceneObject* hit) const;
    void Press(PointerState& s, SceneObject* hit, float scale);
    void Move(PointerState& s, const PointerEventData& data);
    void Release(PointerState& s, SceneObject* hit, const PointerEventData& data, bool cancelled);
    void UpdateHover(PointerState& s, SceneObject* hit, const PointerEventData& data);
    // The object held as a receiver by another pressed pointer.
    bool HeldByOther(const PointerState& s, const SceneObject* object) const;
    template <class I>
    SceneObject* Receiver(const PointerState& s, SceneObject* hit) const;

    UiSystem& ui;
    std::vector<PointerState> pointers;
};

// The nearest object from `object` upward with an enabled component implementing I, or nullptr.
template <class I>
SceneObject* FindHandlerObject(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
        }
    }
    return nullptr;
}

// Calls f(handler) for every enabled component of `object` implementing I, in component order. Returns
// whether any did.
template <class I, class F>
bool SendToHandlers(SceneObject* object, F&& f) {
    if (!object || object->IsMarked()) return false;
    std::vector<std::pair<Component*, I*>> handlers;
    for (const auto& c : object->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get(), h);
    }
    // A handler may disable or destroy the ones after it: those are skipped.
    for (auto& [component, handler] : handlers) {
        if (component->IsActiveAndEnabled()) f(*handler);
    }
    return !handlers.empty();
}

}  // namespace Engine

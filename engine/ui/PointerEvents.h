#pragma once
// Pointer events of the UI and the handler interfaces that components implement to receive them. Down,
// up, click and the drag events go to the nearest object, from the hit graphic's object upward, that has
// an enabled component handling that kind; every such component on that object gets it, in component
// order. Enter and exit go to every object the pointer comes over or leaves (the hit object and its
// ancestors): exits innermost first, then enters outermost first.
//
// Per pointer (finger): down and up go to their receivers found at the press; click follows up when the
// release lies over the object that got the press (also after leaving and re-entering); enter and exit
// follow hover for the mouse, and the finger while it touches (enter at down, exit at release). A drag
// begins once the pointer has moved more than 10 px x the canvas scale factor from the press; when the
// drag receiver is not the press receiver, the press receiver gets up at once and loses its click. A
// receiver held by one finger takes no other finger until released (one finger per widget). A cancelled
// touch ends with up and end drag, never a click.

#include "engine/math/Vector2.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels
    Vector2 delta;          // since this pointer's previous event, pixels
    Vector2 pressPosition;  // where the press began, pixels
    bool mouse = false;
    bool dragging = false;
    // The object of the top-most graphic under the pointer (nullptr over nothing).
    SceneObject* hitObject = nullptr;
    // The object that received the press (down, or click when nothing handles down).
    SceneObject* pressObject = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine

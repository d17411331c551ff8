#pragma once
// Base of the layout controllers: layout groups, which place the children of their object, and the
// content size fitter, which sizes its own rectangle. Layouts rebuild at step 8a of a frame in which a
// rectangle, text or layout under a canvas changed, deepest objects first (so a group sees the final
// sizes of the groups inside it); children added in a frame therefore have their places from the next.
// Children that are inactive or carry an enabled LayoutElement with ignoreLayout are left where they are.

#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    LayoutGroup() { SkipFrameCalls(); }
    // Places the children (or sizes the rectangle) now.
    virtual void RebuildLayout() = 0;
    // The size this controller asks of its parent's layout, per axis (0 horizontal, 1 vertical), pixels.
    virtual float PreferredSize(int /*axis*/) const { return 0; }
    virtual float MinSize(int /*axis*/) const { return 0; }
    // Controllers on one object run in ascending phase: groups (0) before fitters (1).
    virtual int LayoutPhase() const { return 0; }

    // Places `child` along one axis: `position` from the left (axis 0) or the top (axis 1) of this
    // object's rectangle, `size` pixels long. Other axis untouched.
    static void PlaceAlongAxis(RectTransform& child, int axis, float position, float size);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    RectTransform* OwnRect() const;
    // Active children that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The same into `out` (cleared first), reusing its storage.
    void LayoutChildren(std::vector<RectTransform*>& out) const;
};

}  // namespace Engine

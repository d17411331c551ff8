#pragma once
// Per-child layout settings: ignoreLayout takes the child out of its parent's layout group (it keeps
// the place it has); the min, preferred and flexible sizes (pixels, -1: not set) override what the
// group would take from the child's content.

#include "engine/core/Component.h"

namespace Engine {

class RectTransform;
class SceneObject;

class LayoutElement final : public Component {
public:
    LayoutElement() { SkipFrameCalls(); }

    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float MinWidth() const { return minWidth; }
    float MinHeight() const { return minHeight; }
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    float FlexibleWidth() const { return flexibleWidth; }
    float FlexibleHeight() const { return flexibleHeight; }
    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetFlexibleSize(float width, float height);

    template <class V>
    void Fields(V& v) {
        v("ignoreLayout", ignoreLayout);
        v("minWidth", minWidth);
        v("minHeight", minHeight);
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("flexibleWidth", flexibleWidth);
        v("flexibleHeight", flexibleHeight);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

// What a layout group reads from a child, per axis (0: horizontal, 1: vertical): a LayoutElement's
// value when set, else the content's (a text's estimate, a nested layout group's), else 0.
namespace LayoutSizes {
float Min(const RectTransform& child, int axis);
float Preferred(const RectTransform& child, int axis);
float Flexible(const RectTransform& child, int axis);
// Whether the object takes part in its parent's layout.
bool TakesPart(const SceneObject& object);
}  // namespace LayoutSizes

}  // namespace Engine

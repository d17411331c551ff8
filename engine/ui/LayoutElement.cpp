#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::LayoutElement)

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    ignoreLayout = value;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::SetMinSize(float width, float height) {
    minWidth = width;
    minHeight = height;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    preferredWidth = width;
    preferredHeight = height;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    flexibleWidth = width;
    flexibleHeight = height;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::OnEnable() {
    UiSystem::NotifyRectChanged();
}

void LayoutElement::OnDisable() {
    UiSystem::NotifyRectChanged();
}

namespace LayoutSizes {
namespace {

template <class T>
const T* EnabledOn(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<const T*>(c.get())) return t;
    }
    return nullptr;
}

// The content's own size along the axis: a nested layout group's, else a text's estimate, else 0.
float ContentSize(const RectTransform& child, int axis, bool min) {
    const SceneObject& o = *child.Owner();
    float size = 0;
    bool found = false;
    for (const auto& c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()); g && g->LayoutPhase() == 0) {
            size = std::max(size, min ? g->MinSize(axis) : g->PreferredSize(axis));
            found = true;
        }
    }
    if (found) return size;
    if (min) return 0;
    if (const Text* t = EnabledOn<Text>(o)) return axis == 0 ? t->PreferredWidth() : t->PreferredHeight();
    return 0;
}

}  // namespace

bool TakesPart(const SceneObject& object) {
    if (!object.IsActive() || object.IsMarked()) return false;
    const LayoutElement* e = EnabledOn<LayoutElement>(object);
    return !(e && e->IgnoreLayout());
}

float Min(const RectTransform& child, int axis) {
    if (const LayoutElement* e = EnabledOn<LayoutElement>(*child.Owner())) {
        const float v = axis == 0 ? e->MinWidth() : e->MinHeight();
        if (v >= 0) return v;
    }
    return ContentSize(child, axis, true);
}

float Preferred(const RectTransform& child, int axis) {
    float value = ContentSize(child, axis, false);
    if (const LayoutElement* e = EnabledOn<LayoutElement>(*child.Owner())) {
        const float v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        if (v >= 0) value = v;
    }
    return std::max(value, Min(child, axis));
}

float Flexible(const RectTransform& child, int axis) {
    if (const LayoutElement* e = EnabledOn<LayoutElement>(*child.Owner())) {
        const float v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (v >= 0) return v;
    }
    return 0;
}

}  // namespace LayoutSizes
}  // namespace Engine

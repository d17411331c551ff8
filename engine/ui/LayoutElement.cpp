/*
 * Stores per-child size overrides and works out the sizes a layout group uses. An enabled element
 * is registered with the UiSystem, and the LayoutSizes functions look it up there rather than on
 * the object. Each function prefers the element's value and falls back to content, where a nested
 * group may measure its own children in turn.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::LayoutElement)

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    VisualChanges::Note();
    ignoreLayout = value;
    UiSystem::NotifyRectChanged();
}

// A negative value means not set; 0 is a real setting and overrides the content.
void LayoutElement::SetMinSize(float width, float height) {
    VisualChanges::Note();
    minWidth = width;
    minHeight = height;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    VisualChanges::Note();
    preferredWidth = width;
    preferredHeight = height;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    VisualChanges::Note();
    flexibleWidth = width;
    flexibleHeight = height;
    UiSystem::NotifyRectChanged();
}

void LayoutElement::OnEnable() {
    UiSystem::Get().AddElement(this);
}

void LayoutElement::OnDisable() {
    // Either lookup may find nothing, and then there is no registration to remove.
    if (World* w = World::Current()) {
        if (UiSystem* ui = w->FindSystem<UiSystem>()) ui->RemoveElement(this);
    }
}

namespace LayoutSizes {
namespace {

// Null when there is no UiSystem or it has no entry for the object; callers then see neither an
// element nor content.
const UiSystem::ObjectParts* PartsOf(const SceneObject& o) {
    const UiSystem* ui = UiSystem::Find();
    return ui ? ui->FindParts(&o) : nullptr;
}

const LayoutElement* ElementOf(const SceneObject& o) {
    const UiSystem::ObjectParts* p = PartsOf(o);
    return p ? p->element : nullptr;
}

// The content's own size along the axis: a nested layout group's, else a text's estimate, else 0.
float ContentSize(const RectTransform& child, int axis, bool min) {
    const UiSystem::ObjectParts* p = PartsOf(*child.Owner());
    if (!p) return 0;
    float size = 0;
    bool found = false;
    for (const LayoutGroup* g : p->layouts) {
        // Only groups in phase 0 are measured; of several, the largest size wins.
        if (g->LayoutPhase() != 0) continue;
        size = std::max(size, min ? g->MinSize(axis) : g->PreferredSize(axis));
        found = true;
    }
    // A group that reports 0 still counts as found and keeps a text from being asked. Text gives
    // no minimum, so a minimum request ends here too.
    if (found || min) return size;
    for (const Graphic* g : p->graphics) {
        // The first text found decides; later ones are not measured.
        if (auto* t = dynamic_cast<const Text*>(g))
            return axis == 0 ? t->PreferredWidth() : t->PreferredHeight();
    }
    return 0;
}

}  // namespace

bool TakesPart(const SceneObject& object) {
    // Inactive or marked objects take up no room, whatever their element says.
    if (!object.IsActive() || object.IsMarked()) return false;
    const LayoutElement* e = ElementOf(object);
    return !(e && e->IgnoreLayout());
}

float Min(const RectTransform& child, int axis) {
    if (const LayoutElement* e = ElementOf(*child.Owner())) {
        const float v = axis == 0 ? e->MinWidth() : e->MinHeight();
        // A set minimum replaces the content's, even when it is smaller.
        if (v >= 0) return v;
    }
    return ContentSize(child, axis, true);
}

float Preferred(const RectTransform& child, int axis) {
    float value = ContentSize(child, axis, false);
    if (const LayoutElement* e = ElementOf(*child.Owner())) {
        const float v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        if (v >= 0) value = v;
    }
    // The minimum wins over a smaller preference: preferred 40 with minimum 60 gives 60.
    return std::max(value, Min(child, axis));
}

float Flexible(const RectTransform& child, int axis) {
    if (const LayoutElement* e = ElementOf(*child.Owner())) {
        const float v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (v >= 0) return v;
    }
    // Content has no flexibility of its own, so without a set value the child gets a share of
    // spare room only through the group's force-expand.
    return 0;
}

}  // namespace LayoutSizes
}  // namespace Engine

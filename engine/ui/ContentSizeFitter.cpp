/*
 * Resizes its own rectangle to the minimum or preferred size measured for it, one axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::ContentSizeFitter)

namespace Engine {

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    VisualChanges::Note();
    horizontalFit = horizontal;
    verticalFit = vertical;
    UiSystem::NotifyRectChanged();
}

void ContentSizeFitter::RebuildLayout() {
    RectTransform* self = OwnRect();
    if (!self) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        // An unconstrained axis keeps the size it already has.
        if (mode == FitMode::Unconstrained) continue;
        // The width is applied before the height is measured, so a height that depends on the
        // width is taken from the new one.
        const float size =
            mode == FitMode::MinSize ? LayoutSizes::Min(*self, axis) : LayoutSizes::Preferred(*self, axis);
        self->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace Engine

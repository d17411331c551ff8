/*
 * Combines the widget's own flag, its active state and its canvas groups into one answer.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(Owner());
}

}  // namespace Engine

// Makes a canvas group's opacity animatable, so the screens' "Show" and "Hide" clips can fade a whole
// screen ({"type": "CanvasGroup", "property": "alpha"}). The UI module does not know the animation module,
// so the game registers the property once, before any clip is used.

#include "engine/animation/AnimatableProperties.h"
#include "engine/ui/CanvasGroup.h"

namespace {

[[maybe_unused]] const bool canvasGroupAlphaRegistered = [] {
    Engine::AnimatableProperties::RegisterFloat<Engine::CanvasGroup>(
        "CanvasGroup", "alpha", [](Engine::CanvasGroup& group, float alpha) { group.SetAlpha(alpha); });
    return true;
}();

}  // namespace

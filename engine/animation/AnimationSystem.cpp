/*
 * Steps the registered animators once per frame and keeps their list steady while handlers enable
 * or disable animators.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace Engine {

void AnimationSystem::Register(Animator* animator) {
    if (!animator) return;
    for (const auto& a : animators) {
        if (a.Get() == animator) return;
    }
    animators.emplace_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
    for (auto& a : animators) {
        // Emptied, not erased: erasing would shift later entries while Animate walks by index and
        // make it skip one.
        if (a.Get() == animator) a.Reset();
    }
}

int AnimationSystem::Count() const {
    return static_cast<int>(
        std::count_if(animators.begin(), animators.end(), [](const auto& a) { return a.IsLive(); }));
}

void AnimationSystem::Animate(float delta, float unscaledDelta) {
    // Only those registered before the step: handlers may enable more (they append) or disable any.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each time, because a handler that registers an animator can reallocate
        // the vector.
        Animator* a = animators[i].Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->FrameAdvance(delta, unscaledDelta);
    }
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a.IsLive(); });
}

}  // namespace Engine

#pragma once
// The world's animator runner: at frame step 7, after the tweens (higher Order), advances every enabled
// animator on an active object, in enabling order, by game time (or unscaled time where the animator
// asks). Animators enabled during the step first advance in the next frame.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

class Animator;

class AnimationSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 200;  // after TweenSystem (100)

    int Order() const override { return kOrder; }
    void Animate(float delta, float unscaledDelta) override;

    // Called by animators as they are enabled and disabled.
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    int Count() const;

private:
    std::vector<Ref<Animator>> animators;  // enabling order; empty entries are dropped after each step
};

}  // namespace Engine

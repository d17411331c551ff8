#pragma once
// The world's tween runner: advances every running top-level tween at frame step 7, before the
// animation system (lower Order). Tweens made before step 7 advance in that frame; tweens made during
// step 7 wait in a queue until the next frame. Advancing allocates nothing once the lists have grown.

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class EngineObject;
class TweenCore;

class TweenSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 100;  // the animation system runs at 200

    int Order() const override { return kOrder; }
    void Animate(float delta, float unscaledDelta) override;

    // Queues a new tween for its first advance.
    void Add(std::shared_ptr<TweenCore> tween);
    // Kills (or completes) every top-level tween not yet ended whose live target is `target`.
    int KillTweensOf(const EngineObject* target, bool complete);
    // Top-level tweens not yet ended (sequences count once, their contents not at all).
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> running;
    std::vector<std::shared_ptr<TweenCore>> queued;
};

}  // namespace Engine

#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace Engine {

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) queued.push_back(std::move(tween));
}

void TweenSystem::Animate(float delta, float unscaledDelta) {
    // Only what was queued before this step joins; completions below queue into `queued` for next frame.
    for (auto& t : queued) running.push_back(std::move(t));
    queued.clear();
    // By index: callbacks may queue new tweens (into `queued`) or kill any tween, never resize `running`.
    for (std::size_t i = 0; i < running.size(); ++i) {
        TweenCore& t = *running[i];
        if (t.owned || t.IsEnded()) continue;
        t.AdvanceTo(t.clock + static_cast<double>(t.unscaled ? unscaledDelta : delta));
    }
    std::erase_if(running, [](const std::shared_ptr<TweenCore>& t) { return t->owned || t->IsEnded(); });
}

int TweenSystem::KillTweensOf(const EngineObject* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Tweens that completions queue meanwhile are not part of this call.
    for (auto* list : {&running, &queued}) {
        const std::size_t size = list->size();
        for (std::size_t i = 0; i < size; ++i) {
            // Copied: a completion may queue tweens and grow the list.
            std::shared_ptr<TweenCore> t = (*list)[i];
            if (t->owned || t->IsEnded() || t->target != target || t->TargetMarked()) continue;
            t->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&running, &queued}) {
        for (const auto& t : *list) {
            if (!t->owned && !t->IsEnded()) ++count;
        }
    }
    return count;
}

}  // namespace Engine

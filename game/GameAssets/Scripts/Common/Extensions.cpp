#include "GameAssets/Scripts/Common/Extensions.h"

#include <utility>

#include "engine/core/Transform.h"

namespace Morvent {

bool Extensions::WeightsCover(std::size_t elements, std::size_t weights, const char* kind) {
    if (weights >= elements) return true;
    Engine::Log::Error("Extensions::GetRandom: " + std::to_string(weights) + " " + kind + " weights for " +
                       std::to_string(elements) +
                       " elements; give one weight per element. Nothing is picked.");
    return false;
}

void Extensions::Play(Engine::HapticPreset preset) {
    Engine::Haptics::Play(preset);
}

Engine::Tween Extensions::ScaleAppear(Engine::Transform* target, float duration,
                                      std::function<void()> onComplete, Engine::Ease ease, float delay) {
    if (target == nullptr) {
        Engine::Log::Error("Extensions::ScaleAppear: no target to scale.");
        return {};
    }
    const Engine::Vector3 startScale = target->LocalScale();
    target->SetLocalScale(Engine::Vector3::Zero());
    // The completion runs only while the target lives: the tween dies with it.
    return Engine::Tween::Scale(target, startScale, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUnscaled()
        .OnComplete([target, startScale, onComplete = std::move(onComplete)] {
            target->SetLocalScale(startScale);
            if (onComplete) onComplete();
        });
}

Engine::Tween Extensions::ScaleDisappear(Engine::Transform* target, float duration, bool resetScaleOnComplete,
                                         std::function<void()> onComplete, float delay, Engine::Ease ease) {
    if (target == nullptr) {
        Engine::Log::Error("Extensions::ScaleDisappear: no target to scale.");
        return {};
    }
    const Engine::Vector3 startScale = target->LocalScale();
    return Engine::Tween::Scale(target, Engine::Vector3::Zero(), duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUnscaled()
        .OnComplete([target, startScale, resetScaleOnComplete, onComplete = std::move(onComplete)] {
            target->SetLocalScale(resetScaleOnComplete ? startScale : Engine::Vector3::Zero());
            if (onComplete) onComplete();
        });
}

}  // namespace Morvent

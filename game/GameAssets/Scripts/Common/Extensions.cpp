/*
 * Checks the weight lists for the header's weighted picks, runs the two scale tweens and works out
 * scroll positions that centre an item. The functions share no state. Null targets, a missing view
 * or rectangle and a short weight list are logged and answered with a neutral result, so callers
 * need no checks of their own. Both tweens take the target's scale at the moment of the call as
 * the starting scale, and their completion handler sets the final scale before it runs the
 * caller's callback.
 */
#include "GameAssets/Scripts/Common/Extensions.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Morvent {

bool Extensions::WeightsCover(std::size_t elements, std::size_t weights, const char* kind) {
    // Surplus weights pass. With 3 weights for 4 elements the pick loops would read weights[3],
    // past the end of the span, so they return before drawing when this gives false.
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
    // Read before the next line zeroes the scale; afterwards the tween would have zero as its end
    // value.
    const Engine::Vector3 startScale = target->LocalScale();
    // Zeroed here rather than by the tween, so the target is already invisible during the delay.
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
            // Set before the callback, which therefore sees the final scale and may change it
            // without being overwritten.
            target->SetLocalScale(resetScaleOnComplete ? startScale : Engine::Vector3::Zero());
            if (onComplete) onComplete();
        });
}

Engine::Vector2 Extensions::CalculateNormalizedPosition(const Engine::ScrollView* scrollView,
                                                        const Engine::RectTransform* item) {
    if (scrollView == nullptr) {
        Engine::Log::Error("Extensions::CalculateNormalizedPosition: no scroll view.");
        return Engine::Vector2::Zero();
    }
    // Starting from the current position lets an axis that is skipped below, and the early return,
    // keep its value.
    Engine::Vector2 position = scrollView->NormalizedPosition();
    const Engine::RectTransform* content = scrollView->Content();
    const Engine::RectTransform* viewport = content != nullptr && content->Owner()->Parent() != nullptr
                                                ? Engine::GetRectTransform(content->Owner()->Parent())
                                                : nullptr;
    if (item == nullptr || content == nullptr || viewport == nullptr) {
        Engine::Log::Error(
            "Extensions::CalculateNormalizedPosition: the item, the content or the content's parent "
            "rectangle is missing.");
        return position;
    }

    // The item's centre in the content's space, measured from the content's lower-left corner.
    const Engine::Rect itemRect = item->GetRect();
    const Engine::Vector3 itemCentre{itemRect.x + itemRect.width * 0.5f, itemRect.y + itemRect.height * 0.5f,
                                     0.0f};
    // Going through world space allows the item to sit at any depth below the content.
    const Engine::Vector3 inContent = content->InverseTransformPoint(item->TransformPoint(itemCentre));
    const Engine::Vector2 contentSize = content->Size();
    // Adding size times pivot moves the origin from the pivot to the lower-left corner: with width
    // 1000 and pivot 0.5, x = -200 becomes 300.
    const Engine::Vector2 focus{inContent.x + contentSize.x * content->Pivot().x,
                                inContent.y + contentSize.y * content->Pivot().y};
    const Engine::Vector3 scale = content->LocalScale();
    const Engine::Vector2 viewSize = viewport->Size();

    const float scaledWidth = contentSize.x * scale.x;
    // The strict comparison also keeps the divisor above zero.
    if (scrollView->Horizontal() && scaledWidth > viewSize.x) {
        // With scale 1, content 1000 wide, a view of 400 and a focus of 300 this gives (300 - 200)
        // / 600, about 0.17. A focus of 100 gives a negative value, clamped to 0, so an item near
        // an edge stays off centre.
        position.x =
            Engine::Mathf::Clamp01((focus.x * scale.x - viewSize.x / 2.0f) / (scaledWidth - viewSize.x));
    }
    const float scaledHeight = contentSize.y * scale.y;
    if (scrollView->Vertical() && scaledHeight > viewSize.y) {
        position.y =
            Engine::Mathf::Clamp01((focus.y * scale.y - viewSize.y / 2.0f) / (scaledHeight - viewSize.y));
    }
    return position;
}

}  // namespace Morvent

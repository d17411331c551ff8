/*
 * Animate finds the indicator to fly to and starts the Fly routine. Fly creates all the images in
 * one pass, then launches them one by one, giving each its own tween sequence that ends by
 * destroying it. The routine spans many frames, so it holds its images through engine references
 * and tests each one again after a wait.
 */
#include "GameAssets/Scripts/UI/CurrencyAnimator.h"

#include <vector>

#include "GameAssets/Scripts/UI/CurrencyIndicator.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(Morvent::UI::CurrencyAnimator)

namespace Morvent::UI {

void CurrencyAnimator::OnCreate() {
    instance = Engine::Ref<CurrencyAnimator>(this);
}

void CurrencyAnimator::Animate(Economy::ECurrencyType currency, Engine::Vector2 startPosition,
                               bool playSound) {
    UIController* controller = UIController::Instance();
    if (controller == nullptr) return;
    CurrencyIndicator* target = nullptr;
    for (CurrencyIndicator* indicator : controller->Owner()->GetComponentsInChildren<CurrencyIndicator>()) {
        if (indicator->Currency() == currency) target = indicator;
    }
    if (target == nullptr) return;
    Engine::StartRoutine(this, Fly(Engine::Ref<CurrencyIndicator>(target), startPosition));
    // Reached only when a matching indicator was found, so a request without one is silent too.
    if (playSound) animationSound.Play();
}

Engine::Routine CurrencyAnimator::Fly(Engine::Ref<CurrencyIndicator> target, Engine::Vector2 startPosition) {
    UIController* controller = UIController::Instance();
    // Animate has not checked the icon, and without one there is neither a picture to copy nor a
    // place to fly to.
    if (controller == nullptr || !target || target->Icon() == nullptr) co_return;
    Engine::Image* icon = target->Icon();
    auto* iconRect = dynamic_cast<Engine::RectTransform*>(icon->GetTransform());
    const Engine::Vector2 size = iconRect != nullptr ? iconRect->Size() : Engine::Vector2{};
    // Read once before the first wait, so an icon that moves during the effect is not followed.
    const Engine::Vector3 iconPosition = icon->GetTransform()->Position();

    std::vector<Engine::Ref<Engine::RectTransform>> images;
    // Every image exists before the first one leaves, so the last waits at the start point for 6 *
    // 0.065 = 0.39 s.
    for (int i = 0; i < ImagesCount; ++i) {
        Engine::SceneObject* object = Engine::CreateUiObject("CurrencyImage", controller->Owner());
        Engine::RectTransform* rect = Engine::EnsureRectTransform(object);
        auto* image = object->AddComponent<Engine::Image>();
        image->SetSprite(icon->GetSprite());
        // Keeps the copies from catching touches meant for the widgets beneath them.
        image->SetRaycastTarget(false);
        rect->SetSizeDelta(size);
        // The start point has no depth of its own, so the icon's Z is used.
        rect->SetPosition({startPosition.x, startPosition.y, iconPosition.z});
        images.emplace_back(rect);
    }
    for (const Engine::Ref<Engine::RectTransform>& image : images) {
        if (image) {
            Engine::RectTransform* rect = image.Get();
            const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * SpawnRadius;
            // The tween is relative, so the offset is added to where the image stands: from (200,
            // 100) an offset of (90, -60) ends at (290, 40).
            Engine::Tween burst =
                Engine::Tween::To<Engine::Vector2>(
                    [image] { return image ? image->AnchoredPosition() : Engine::Vector2{}; },
                    [image](Engine::Vector2 value) {
                        if (image) image->SetAnchoredPosition(value);
                    },
                    offset, SpawnAnimationDuration)
                    .SetRelative()
                    .SetTarget(rect->Owner());
            Engine::Tween::Sequence()
                .Append(burst)
                .Append(Engine::Tween::Move(rect, iconPosition, MoveAnimationDuration))
                .AppendCallback([image] {
                    // Removes the whole image object, not just its transform.
                    if (image) Engine::Destroy(image->Owner());
                })
                .SetTarget(rect->Owner());
        }
        co_await Engine::Wait::Seconds(SpawnInterval);
    }
}

}  // namespace Morvent::UI

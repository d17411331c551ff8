/*
 * Plays one damage number as a single tween sequence: rise and growth together, a pause, then a
 * fade that ends with the object's destruction. Setup builds it all in one call, and the tweens do
 * the rest, since the component takes no frame calls. With the default values a popup lasts 1 +
 * 0.5 + 0.5 = 2 seconds.
 */
#include "GameAssets/Scripts/Client/DamagePopupUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

ENGINE_COMPONENT(Client::DamagePopupUI)

namespace Client {

void DamagePopupUI::Setup(int damage) {
    // Authored references win; only an empty one is looked up on the popup's own object.
    if (!rectTransform) rectTransform = Engine::Ref<Engine::RectTransform>(Engine::GetRectTransform(Owner()));
    if (!canvasGroup)
        canvasGroup = Engine::Ref<Engine::CanvasGroup>(Owner()->GetComponent<Engine::CanvasGroup>());
    if (Engine::Text* label = text.Get()) label->SetText(std::to_string(damage));
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1.0f);
    GetTransform()->SetLocalScale(Engine::Vector3::One());

    const Engine::Ref<Engine::RectTransform> rect = rectTransform;
    const Engine::Ref<Engine::CanvasGroup> group = canvasGroup;
    // With the defaults, 25 damage gives 1 + 0.1 * 25 = 3.5 times the normal scale.
    const float grown = scaleUp + damageScaleMultiplier * static_cast<float>(damage);
    Engine::Tween sequence = Engine::Tween::Sequence();
    sequence.Append(Engine::Tween::To<Engine::Vector2>(
                        [rect] { return rect ? rect->AnchoredPosition() : Engine::Vector2(); },
                        [rect](Engine::Vector2 position) {
                            if (rect) rect->SetAnchoredPosition(position);
                        },
                        Engine::Vector2(0.0f, moveY), duration)
                        .SetRelative()
                        .SetEase(Engine::Ease::OutCubic)
                        .SetTarget(Owner()));
    // Join starts the growth together with the rise; OutBack overshoots the final scale briefly
    // before settling.
    sequence.Join(
        Engine::Tween::Scale(GetTransform(), grown, duration / 2.0f).SetEase(Engine::Ease::OutBack));
    sequence.AppendInterval(fadeOutDelay);
    sequence.Append(Engine::Tween::To<float>([group] { return group ? group->Alpha() : 0.0f; },
                                             [group](float alpha) {
                                                 if (group) group->SetAlpha(alpha);
                                             },
                                             0.0f, duration / 2.0f)
                        .SetTarget(Owner()));
    const Engine::Ref<Engine::SceneObject> self(Owner());
    sequence.SetTarget(Owner()).OnComplete([self] {
        // Something else may have destroyed the popup before the sequence ends.
        if (self.IsAlive()) Engine::Destroy(self.Get());
    });
}

}  // namespace Client

/*
 * Drives a button's look from pointer events. The handlers only set state: isOn for the highlight,
 * and the dot's place, size and alpha for a press; OnFrame then eases everything from its current
 * value, so an interrupted transition carries on from where it was. OnEnable resets that state and
 * OnFirstFrame looks up the components that OnFrame works on.
 */
#include "Vexhold/Scripts/UI/SelectableBehavior.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::SelectableBehavior)

namespace Quenra::Vexhold {

namespace {

// Blends all four channels, alpha included, by t from 0 (stays at c) to 1 (reaches goal).
Engine::Color Toward(Engine::Color c, Engine::Color goal, float t) {
    return {c.r + (goal.r - c.r) * t, c.g + (goal.g - c.g) * t, c.b + (goal.b - c.b) * t,
            c.a + (goal.a - c.a) * t};
}

}  // namespace

void SelectableBehavior::OnEnable() {
    // Enabling can happen repeatedly, so the source is added only once.
    if (audioSource.Get() == nullptr) {
        Engine::AudioSource* source = Owner()->AddComponent<Engine::AudioSource>();
        source->SetSpatialBlend(0.0f);
        audioSource = Engine::Ref<Engine::AudioSource>(source);
    }
    isOn = false;
    if (Engine::CanvasGroup* dot = clickDot.Get()) {
        // The dot starts invisible and already at full size, so nothing grows until a press.
        dot->SetAlpha(0.0f);
        // The rectangle is looked up directly because clickDotTransform is not filled until
        // OnFirstFrame.
        if (Engine::RectTransform* rect = Engine::GetRectTransform(dot->Owner()))
            rect->SetSizeDelta(Engine::Vector2::One() * clickDotSize);
    }
}

void SelectableBehavior::OnFirstFrame() {
    for (const Engine::Ref<Engine::Text>& text : texts) {
        // Texts start at their normal colour at once, while the background eases there from
        // whatever colour it has.
        if (Engine::Text* label = text.Get()) label->SetColor(textNormalColor);
    }
    selectable = Engine::Ref<Engine::Selectable>(Owner()->GetComponent<Engine::Selectable>());
    background = Engine::Ref<Engine::Image>(Owner()->GetComponent<Engine::Image>());
    if (const Engine::CanvasGroup* dot = clickDot.Get())
        clickDotTransform = Engine::Ref<Engine::RectTransform>(Engine::GetRectTransform(dot->Owner()));
}

bool SelectableBehavior::Interactable() const {
    const Engine::Selectable* own = selectable.Get();
    // A button without a selectable counts as interactable.
    return own == nullptr || own->IsInteractable();
}

void SelectableBehavior::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = audioSource.Get(); source != nullptr && clip != nullptr)
        source->PlayOneShot(clip);
}

void SelectableBehavior::OnFrame() {
    // Stopping here freezes colours and dot where they are, even halfway through a transition.
    if (!Interactable()) return;
    const float dt = Engine::Time::UnscaledDelta();
    // At the default speed 10 a 0.02 s frame gives 0.2, taking a white channel from 1 to 0.9 on
    // its way to 0.5.
    const float colours = Engine::Mathf::Clamp01(dt * clickDotFadeSpeed);
    for (const Engine::Ref<Engine::Text>& text : texts) {
        if (Engine::Text* label = text.Get())
            label->SetColor(
                Toward(label->GetColor(), isOn ? textHighlightedColor : textNormalColor, colours));
    }
    if (Engine::Image* image = background.Get())
        image->SetColor(
            Toward(image->GetColor(), isOn ? backgroundHighlightedColor : backgroundNormalColor, colours));
    if (Engine::RectTransform* rect = clickDotTransform.Get()) {
        const Engine::Vector2 size = rect->SizeDelta();
        // With the defaults (1000, speed 20) a 0.02 s frame covers 0.4 of the gap: 0, 400, 640 and
        // so on, quick at first and then slowing.
        rect->SetSizeDelta(size + (Engine::Vector2::One() * clickDotSize - size) *
                                      Engine::Mathf::Clamp01(dt * clickDotMovementSpeed));
    }
    if (Engine::CanvasGroup* dot = clickDot.Get()) {
        const float a = dot->Alpha();
        // At speed 1 the same frame removes just 2% of the alpha, so the dot is near full size
        // long before it has faded.
        dot->SetAlpha(a - a * Engine::Mathf::Clamp01(dt * clickDotImageFadeSpeed));
    }
}

void SelectableBehavior::OnPointerEnter(const Engine::PointerEventData& /*data*/) {
    if (!Interactable()) return;
    isOn = true;
    Play(pointerEnterSFX);
}

void SelectableBehavior::OnPointerExit(const Engine::PointerEventData& /*data*/) {
    if (!Interactable()) return;
    isOn = false;
}

void SelectableBehavior::OnPointerDown(const Engine::PointerEventData& data) {
    if (!Interactable()) return;
    if (Engine::RectTransform* rect = clickDotTransform.Get()) {
        // Only x and y follow the pointer; the dot keeps its own depth.
        rect->SetPosition({data.position.x, data.position.y, rect->Position().z});
        // Zero size and full alpha restart the effect, even when the previous dot is still fading.
        rect->SetSizeDelta(Engine::Vector2::Zero());
    }
    if (Engine::CanvasGroup* dot = clickDot.Get()) dot->SetAlpha(1.0f);
    Play(buttonDownSFX);
}

}  // namespace Quenra::Vexhold

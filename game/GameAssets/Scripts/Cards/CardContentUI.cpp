/*
 * Fills a card widget from a CardConfig and switches its looks. Between OnCreate and OnDestroy the
 * button's clicks pass through OnButtonClicked to the widget's own Clicked event. Each authored
 * reference is tested before use, so a part absent from the template is skipped. SetCard decides
 * how many star slots are visible, while SetStarsActive separately decides which of them are lit.
 */
#include "GameAssets/Scripts/Cards/CardContentUI.h"

#include "GameAssets/Scripts/Common/Extensions.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/tween/Ease.h"

ENGINE_COMPONENT(Morvent::Cards::CardContentUI)

namespace Morvent::Cards {

void CardContentUI::OnCreate() {
    if (UI::ButtonUI* clickable = button.Get()) clickable->Clicked.Add(this, &CardContentUI::OnButtonClicked);
}

void CardContentUI::OnDestroy() {
    if (UI::ButtonUI* clickable = button.Get())
        clickable->Clicked.Remove(this, &CardContentUI::OnButtonClicked);
}

void CardContentUI::SetCard(const CardConfig* shown) {
    card = shown;
    // A null card clears only the pointer: Card() then gives nullptr, but the texts, picture and
    // stars of the previous card stay as they were.
    if (card == nullptr) return;
    if (Engine::Text* label = title.Get()) label->SetText(card->Title());
    if (Engine::Text* label = description.Get()) label->SetText(card->Description());
    if (Engine::Image* picture = icon.Get()) picture->SetSprite(card->Icon().Get());
    const int shards = card->Shards();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (UI::ImageStateSwitcher* star = stars[i].Get()) {
            // Acts on the slot's scene object, so the whole star appears or vanishes; with 3
            // shards and five slots, slots 0 to 2 show and 3 and 4 are hidden.
            star->Owner()->SetActive(static_cast<int>(i) < shards);
        }
    }
    for (std::size_t k = 0; k < backgrounds.size(); ++k) {
        if (Engine::SceneObject* background = backgrounds[k].Get()) {
            // With 3 shards only index 2 is active; a count outside the list leaves every
            // background off.
            background->SetActive(static_cast<int>(k) == shards - 1);
        }
    }
    for (std::size_t k = 0; k < footers.size(); ++k) {
        if (Engine::SceneObject* footer = footers[k].Get())
            footer->SetActive(static_cast<int>(k) == shards - 1);
    }
}

void CardContentUI::SetStarsActive(int value) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Called on the switcher rather than its owner, so it changes the picture and not the
        // slot's visibility.
        if (UI::ImageStateSwitcher* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < value);
    }
}

void CardContentUI::SetSelectionActive(bool value) {
    Engine::SceneObject* frame = selection.Get();
    if (frame == nullptr) return;
    // Completing the running tween first puts back the frame's own scale, which the new tween grows to.
    selectionTween.Kill(true);
    frame->SetActive(value);
    selectionTween =
        Extensions::ScaleAppear(frame->GetTransform(), kSelectionAppearSeconds, {}, Engine::Ease::OutBack);
}

void CardContentUI::Lock() {
    if (Engine::SceneObject* normal = normalState.Get()) normal->SetActive(false);
    if (Engine::SceneObject* locked = lockedState.Get()) locked->SetActive(true);
}

void CardContentUI::Hide() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
}

void CardContentUI::DisableClicking() {
    if (UI::ButtonUI* clickable = button.Get()) clickable->SetInteractable(false);
}

}  // namespace Morvent::Cards

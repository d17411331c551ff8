#pragma once
// The card widget shared by every screen that shows a card (the card choice, the gameplay screen's small
// cards, the card collection and the new-card screen): title, description, picture, one star per shard,
// a background and footer per star count, a selection frame, a locked look and a click event.
//
// Authored in the widget template; `button`, `title` and `description` may be absent. stars, backgrounds
// and footers hold one entry per possible star count (five): star slot i is shown when i < shards, and
// background and footer k are active exactly when k = shards - 1. Main thread only.

#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ImageStateSwitcher.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::Cards {

class CardContentUI : public Engine::Component {
public:
    static constexpr float kSelectionAppearSeconds = 0.25f;

    CardContentUI() { SkipFrameCalls(); }

    // Fired on every click of the widget's button.
    Engine::Event<> Clicked;

    // The card shown; nullptr before SetCard.
    const CardConfig* Card() const { return card; }
    const std::vector<Engine::Ref<UI::ImageStateSwitcher>>& Stars() const { return stars; }

    // Shows `card`: title and description where the labels exist, the picture, the star slots below its
    // shards, and the background and footer of its star count.
    void SetCard(const CardConfig* card);
    // Star slot i shows its lit picture when i < value, its unlit picture otherwise.
    void SetStarsActive(int value);
    // Switches the selection frame on or off, then plays the scale-appear tween on it (0.25 s, out-back,
    // unscaled time). A tween still running from an earlier call is completed first.
    void SetSelectionActive(bool value);
    // Normal look off, locked look on.
    void Lock();
    // Canvas group alpha 0.
    void Hide();
    // The button stops being interactable.
    void DisableClicking();

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("title", title);
        v("description", description);
        v("icon", icon);
        v("stars", stars);
        v("backgrounds", backgrounds);
        v("footers", footers);
        v("selection", selection);
        v("normalState", normalState);
        v("lockedState", lockedState);
        v("canvasGroup", canvasGroup);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { Clicked.Invoke(); }

    // Authored.
    Engine::Ref<UI::ButtonUI> button;       // may be absent
    Engine::Ref<Engine::Text> title;        // may be absent
    Engine::Ref<Engine::Text> description;  // may be absent
    Engine::Ref<Engine::Image> icon;
    std::vector<Engine::Ref<UI::ImageStateSwitcher>> stars;     // one per possible star
    std::vector<Engine::Ref<Engine::SceneObject>> backgrounds;  // index = star count - 1
    std::vector<Engine::Ref<Engine::SceneObject>> footers;      // index = star count - 1
    Engine::Ref<Engine::SceneObject> selection;
    Engine::Ref<Engine::SceneObject> normalState;
    Engine::Ref<Engine::SceneObject> lockedState;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    // Not saved.
    const CardConfig* card = nullptr;
    Engine::Tween selectionTween;
};

}  // namespace Morvent::Cards

#pragma once
// One avatar tile of the profile popup: shows an avatar picture, relays its button's clicks as its own
// Clicked, and shows its selected look (button not interactable, selection frame shown, background
// hidden) or its normal look.

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Morvent::Ranks {

class AvatarContentUI : public Engine::Component {
public:
    AvatarContentUI() { SkipFrameCalls(); }

    // Fired on every click of the tile's button.
    Engine::Event<> Clicked;

    int AvatarIndex() const { return avatarIndex; }
    // Stores the index and shows its picture (RanksManager::GetAvatarSprite).
    void SetAvatar(int index);
    void SetSelectedState(bool value);

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("icon", icon);
        v("selectedState", selectedState);
        v("background", background);
        v("avatarIndex", avatarIndex);
    }

    // Authored.
    Engine::Ref<UI::ButtonUI> button;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::SceneObject> selectedState;  // shown while selected
    Engine::Ref<Engine::SceneObject> background;     // shown while not selected
    int avatarIndex = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { Clicked.Invoke(); }
};

}  // namespace Morvent::Ranks

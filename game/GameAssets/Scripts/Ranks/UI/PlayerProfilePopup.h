#pragma once
// The profile popup: edits the player's name and avatar and shows the leaderboard place and the counts
// of won matches and best-player awards.
//
// - Created: the input field holds the player's name; the avatar list gets one tile per avatar (the saved
//   avatar's tile chosen); the list does not scroll until the show animation has ended.
// - Choosing a tile: the previous one leaves its selected look, the large picture shows the tile's avatar.
// - Apply: an empty name shows the wrong-name hint and keeps the popup open (the next press anywhere hides
//   the hint); otherwise the popup hides.
// - Hide (by apply or any close button): a non-empty name is stored (a name of spaces too), and the chosen
//   avatar in every case; each store raises its bus event, which the main menu's panel follows.
// The name's length is capped by the input field's character limit (authored); the name is stored as
// typed and shown with rich text off.

#include <functional>
#include <vector>

#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "GameAssets/Scripts/Ranks/UI/AvatarContentUI.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/PopupUI.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class PlayerProfilePopup : public PopupUI {
public:
    PlayerProfilePopup() = default;

    void Hide(std::function<void()> onHidden) override;
    void OnScreenShown() override;

    Ranks::AvatarContentUI* SelectedAvatar() const { return selectedAvatar.Get(); }
    const std::vector<Engine::Ref<Ranks::AvatarContentUI>>& AvatarTiles() const { return tiles; }

    template <class V>
    void Fields(V& v) {
        PopupUI::Fields(v);
        v("avatar", avatar);
        v("playerNameTextField", playerNameTextField);
        v("scrollView", scrollView);
        v("avatarContentTemplate", avatarContentTemplate);
        v("applyButton", applyButton);
        v("wrongNameHint", wrongNameHint);
        v("placeText", placeText);
        v("winsText", winsText);
        v("mvpText", mvpText);
    }

    // Authored.
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::InputField> playerNameTextField;
    Engine::Ref<Engine::ScrollView> scrollView;
    AssetByPath<Engine::ObjectTemplate> avatarContentTemplate;  // root has an AvatarContentUI
    Engine::Ref<ButtonUI> applyButton;
    Engine::Ref<Engine::SceneObject> wrongNameHint;
    Engine::Ref<Engine::Text> placeText;
    Engine::Ref<Engine::Text> winsText;
    Engine::Ref<Engine::Text> mvpText;

protected:
    void OnCreate() override;
    // Hides the wrong-name hint when a press of the primary pointer begins.
    void OnFrame() override;

private:
    void OnApplyClicked();
    void FillAvatars();
    void Choose(Ranks::AvatarContentUI* tile);

    // Runtime.
    Engine::Ref<Ranks::AvatarContentUI> selectedAvatar;
    std::vector<Engine::Ref<Ranks::AvatarContentUI>> tiles;
};

}  // namespace Morvent::UI

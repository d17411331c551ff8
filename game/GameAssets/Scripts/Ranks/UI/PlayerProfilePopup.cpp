/*
 * Edits stay in the popup's own widgets until it closes: the input field holds the name,
 * selectedAvatar the chosen tile, and Hide writes both through RanksManager. OnCreate fills the
 * texts and builds the tiles, and Choose moves the selection from one tile to another. Apply only
 * checks the name and then calls the same Hide that other ways of closing use.
 */
#include "GameAssets/Scripts/Ranks/UI/PlayerProfilePopup.h"

#include <string>
#include <utility>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::UI::PlayerProfilePopup)

namespace Morvent::UI {

void PlayerProfilePopup::OnCreate() {
    PopupUI::OnCreate();
    if (applyButton) applyButton->Clicked.Add(this, &PlayerProfilePopup::OnApplyClicked);
    Ranks::RanksManager& ranks = Global::RanksManager();
    if (playerNameTextField) {
        // Turned off before the text is set, so a name containing markup is displayed literally.
        if (Engine::Text* label = playerNameTextField->TextComponent()) label->SetRichText(false);
        playerNameTextField->SetTextWithoutNotify(ranks.PlayerName());
    }
    if (scrollView) scrollView->SetEnabled(false);
    Saves::SavesManager& saves = Global::SavesManager();
    if (placeText) placeText->SetText(std::to_string(ranks.GetPlayerPlace(ranks.PlayerPoints())));
    if (winsText) winsText->SetText(std::to_string(saves.WinsAmount()));
    if (mvpText) mvpText->SetText(std::to_string(saves.MVPAmount()));
    FillAvatars();
}

void PlayerProfilePopup::FillAvatars() {
    Ranks::RanksManager& ranks = Global::RanksManager();
    const std::shared_ptr<Engine::ObjectTemplate> tileTemplate = avatarContentTemplate.Get();
    Engine::SceneObject* content =
        scrollView && scrollView->Content() ? scrollView->Content()->Owner() : nullptr;
    // Leaving here creates no tiles and chooses none, so Hide later stores the name but no avatar.
    if (!tileTemplate || !content) {
        Engine::Log::Error(
            "PlayerProfilePopup: the avatar tile template or the scroll view's content is missing; "
            "author avatarContentTemplate and scrollView.content.");
        return;
    }
    // Already checked against the avatars, with 0 as the fallback, so one of the indices below
    // matches whenever avatars exist.
    const int savedIndex = ranks.PlayerAvatarIndex();
    for (int index = 0; index < ranks.GetAvatarsCount(); ++index) {
        Engine::SceneObject* copy = Engine::Instantiate(tileTemplate.get(), content);
        Ranks::AvatarContentUI* tile = copy ? copy->GetComponent<Ranks::AvatarContentUI>() : nullptr;
        if (!tile) {
            Engine::Log::Error(
                "PlayerProfilePopup: the avatar tile template has no AvatarContentUI on its root.");
            // The stray copy is already under the scroll content and has to be removed; the loop
            // ends because each further copy would come from the same template.
            if (copy) Engine::Destroy(copy);
            return;
        }
        // The index has to be set before Choose, which reads it back from the tile to pick the
        // large picture.
        tile->SetAvatar(index);
        tiles.emplace_back(tile);
        if (index == savedIndex) Choose(tile);
        Engine::Ref<Ranks::AvatarContentUI> chosen(tile);
        tile->Clicked.Add([this, chosen] {
            if (chosen) Choose(chosen.Get());
        });
    }
}

void PlayerProfilePopup::Choose(Ranks::AvatarContentUI* tile) {
    // Clearing the old tile first matters when the same tile is chosen twice: in the reverse order
    // it would end up looking unselected.
    if (selectedAvatar) selectedAvatar->SetSelectedState(false);
    if (avatar) avatar->SetSprite(Global::RanksManager().GetAvatarSprite(tile->AvatarIndex()));
    selectedAvatar = tile;
    tile->SetSelectedState(true);
}

void PlayerProfilePopup::OnFrame() {
    if (wrongNameHint && Engine::InputSystem::Get().PrimaryPressedThisFrame())
        wrongNameHint->SetActive(false);
}

void PlayerProfilePopup::OnScreenShown() {
    PopupUI::OnScreenShown();
    if (scrollView) scrollView->SetEnabled(true);
}

void PlayerProfilePopup::OnApplyClicked() {
    if (playerNameTextField && playerNameTextField->GetText().empty()) {
        if (wrongNameHint) wrongNameHint->SetActive(true);
        return;
    }
    Hide({});
}

void PlayerProfilePopup::Hide(std::function<void()> onHidden) {
    PopupUI::Hide(std::move(onHidden));
    Ranks::RanksManager& ranks = Global::RanksManager();
    // The empty check is repeated here because closing without Apply skips OnApplyClicked; an
    // emptied field then leaves the saved name as it was.
    if (playerNameTextField && !playerNameTextField->GetText().empty()) {
        ranks.SetPlayerName(playerNameTextField->GetText());
    }
    // Without a chosen tile (no avatars, or none could be made) there is nothing valid to store.
    if (selectedAvatar) ranks.SetPlayerAvatar(selectedAvatar->AvatarIndex());
}

}  // namespace Morvent::UI

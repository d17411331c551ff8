/*
 * Draws one avatar tile from an index and a selected flag and passes clicks on, leaving the choice
 * between tiles to its owner.
 */
#include "GameAssets/Scripts/Ranks/UI/AvatarContentUI.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Ranks::AvatarContentUI)

namespace Morvent::Ranks {

void AvatarContentUI::OnCreate() {
    if (button) button->Clicked.Add(this, &AvatarContentUI::OnButtonClicked);
}

// Removes the same handler that OnCreate added, so the button keeps no link to a destroyed tile.
void AvatarContentUI::OnDestroy() {
    if (button) button->Clicked.Remove(this, &AvatarContentUI::OnButtonClicked);
}

void AvatarContentUI::SetAvatar(int index) {
    avatarIndex = index;
    if (icon) icon->SetSprite(Global::RanksManager().GetAvatarSprite(index));
}

void AvatarContentUI::SetSelectedState(bool value) {
    if (button) button->SetInteractable(!value);
    if (selectedState) selectedState->SetActive(value);
    if (background) background->SetActive(!value);
}

}  // namespace Morvent::Ranks

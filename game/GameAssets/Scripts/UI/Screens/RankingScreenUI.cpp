/*
 * Fills the ranking labels and the avatar from the ranks manager each time the screen is shown.
 * The points are read once and used for both the place and the points label, so the two agree; a
 * later change appears only at the next Show.
 */
#include "GameAssets/Scripts/UI/Screens/RankingScreenUI.h"

#include <string>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::RankingScreenUI)

namespace Morvent::UI::Screens {

void RankingScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (backButton) backButton->Clicked.Add(this, &RankingScreenUI::OnBackClicked);
}

void RankingScreenUI::Show(ScreenParametersPtr parameters) {
    ScreenUI::Show(std::move(parameters));
    Ranks::RanksManager& ranks = Global::RanksManager();
    const int points = ranks.PlayerPoints();
    if (playerPlaceText) playerPlaceText->SetText(std::to_string(ranks.GetPlayerPlace(points)));
    // PlayerAvatarIndex falls back to avatar 0 for a saved index outside the avatars.
    if (playerAvatar) playerAvatar->SetSprite(ranks.GetAvatarSprite(ranks.PlayerAvatarIndex()));
    if (playerNameText) {
        // Switched off before the name is assigned, so that the label never holds the name while
        // it would still treat it as markup.
        playerNameText->SetRichText(false);
        playerNameText->SetText(ranks.PlayerName());
    }
    if (playerPointsText) playerPointsText->SetText(std::to_string(points));
}

}  // namespace Morvent::UI::Screens

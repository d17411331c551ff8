/*
 * Looks up the rank for the player's current points, shows its number and pays its reward, all
 * within Show. The parameters are only passed on to the base screen, so the result depends on the
 * ranks manager alone.
 */
#include "GameAssets/Scripts/UI/Screens/NewRankScreenUI.h"

#include <string>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::NewRankScreenUI)

namespace Morvent::UI::Screens {

void NewRankScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (backButton) backButton->Clicked.Add(this, &NewRankScreenUI::OnBackClicked);
}

void NewRankScreenUI::Show(ScreenParametersPtr parameters) {
    ScreenUI::Show(std::move(parameters));
    if (showSound.IsValid()) {
        if (Audio::AudioManager* audio = Global::AudioManager()) audio->Play(showSound);
    }
    Ranks::RanksManager& ranks = Global::RanksManager();
    int number = 0;
    bool isMax = true;
    const Ranks::RankConfig* rank = ranks.GetRank(ranks.PlayerPoints(), number, isMax);
    // A null rank counts as a reward of 0; the payment and the reward label below still run with
    // that value.
    const int reward = rank ? rank->Reward() : 0;
    if (rankLevelText) rankLevelText->SetText(std::to_string(number));
    // The payment does not depend on the labels: it is made even if rewardValueText is not set.
    // The label shows a shortened form, while the full amount is added.
    Economy::CurrencyTypeExtensions::Add(Economy::ECurrencyType::Hard, reward);
    if (rewardValueText) rewardValueText->SetText(IntegerFormatter::FormatToShort(reward));
}

}  // namespace Morvent::UI::Screens

/*
 * Builds the end-of-match view from two sources: the winning side comes from the parameters given
 * to Show, the participants from Matchmaker at the moment of showing. Show must settle the
 * parameters before it calls FillMembers, which reads the winner from them without a null check.
 * The sound waits for OnScreenShown, and the continue button leads to GameController.
 */
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"

#include <algorithm>

#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::UI::Screens::MatchResultsScreenUI)

namespace Morvent::UI::Screens {

using Matchmaking::EMatchMemberTeam;

void MatchResultsScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (continueButton) continueButton->Clicked.Add(this, &MatchResultsScreenUI::OnContinueButtonClicked);
    if (UIController* ui = UIController::Instance()) ui->HideScreen<PauseScreenUI>();
}

void MatchResultsScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    if (!parameters) {
        Engine::Log::Error(
            "MatchResultsScreenUI shown without its parameters record: pass a "
            "MatchResultsScreenUI::Parameters (Team1 is assumed the winner).");
        // A default record stands in for the missing one, so the code below and FillMembers can
        // read Winner.
        parameters = std::make_shared<const Parameters>();
    }
    const bool victory = parameters->Winner == EMatchMemberTeam::Team1;
    if (victoryState) victoryState->SetActive(victory);
    if (failState) failState->SetActive(!victory);
    FillMembers();
}

void MatchResultsScreenUI::OnScreenShown() {
    ScreenUI::OnScreenShown();
    showSound.Play();
}

void MatchResultsScreenUI::FillMembers() {
    Matchmaking::Matchmaker::Members ordered = Matchmaking::Matchmaker::GetMatchMembers();
    // The strict comparison treats equal kills as equivalent, which lets the stable sort keep
    // their order: kills 3, 5, 3 become 5, first 3, second 3. Entries must not be null, as both
    // are dereferenced.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Kill > b->Kill; });
    // The loop runs over rows, not participants: with ten rows and six participants, rows 6 to 9
    // are switched off, while participants beyond the last row are not shown.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i]) continue;
        const bool present = i < ordered.size();
        members[i]->Owner()->SetActive(present);
        if (present) members[i]->SetMember(*ordered[i], ordered[i]->Team == parameters->Winner);
    }
}

void MatchResultsScreenUI::OnContinueButtonClicked() {
    // A tap during the hide is dropped, so it cannot request the main menu again.
    if (IsHiding()) return;
    Hide({});
    if (GameController* controller = Global::GameController()) controller->LoadMainMenu(true);
}

}  // namespace Morvent::UI::Screens

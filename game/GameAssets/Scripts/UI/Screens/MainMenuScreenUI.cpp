/*
 * Runs the main menu: button taps either create a match or ask the UI controller for another
 * screen. OnCreate binds the taps and sets the rank gates, before Show records the parameters,
 * fills the player panel and picks the background character. The remembered character is static,
 * so it is shared by successive menu instances, while the parameters belong to one instance.
 */
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RankingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Morvent::UI::Screens::MainMenuScreenUI)

namespace Morvent::UI::Screens {

namespace {

constexpr int kFirstTalentsRank = 2;  // the talents button takes taps from this rank number on
constexpr int kFirstWeaponsRank = 3;  // the weapons button from this one

}  // namespace

void MainMenuScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (startButton) startButton->Clicked.Add(this, &MainMenuScreenUI::OnStartClicked);
    if (cardsButton) cardsButton->Clicked.Add(this, &MainMenuScreenUI::OnCardsClicked);
    if (weaponsButton) weaponsButton->Clicked.Add(this, &MainMenuScreenUI::OnWeaponsClicked);
    if (rankingButton) rankingButton->Clicked.Add(this, &MainMenuScreenUI::OnRankingClicked);
    if (talentsButton) talentsButton->Clicked.Add(this, &MainMenuScreenUI::OnTalentsClicked);
    if (settingsButton) settingsButton->Clicked.Add(this, &MainMenuScreenUI::OnSettingsClicked);

    Ranks::RanksManager& ranks = Global::RanksManager();
    // GetRank reports through its reference arguments. Starting at 0 keeps both gated buttons
    // locked unless a rank number is written; isMax is needed for the call but plays no part in
    // the gates. Rank 2 opens talents and leaves weapons locked, and rank 3 opens both.
    int number = 0;
    bool isMax = true;
    ranks.GetRank(ranks.PlayerPoints(), number, isMax);
    if (talentsButton) talentsButton->SetInteractable(number >= kFirstTalentsRank);
    if (weaponsButton) weaponsButton->SetInteractable(number >= kFirstWeaponsRank);
}

void MainMenuScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    // Gives null both for no parameters and for a record of another type. It has to be stored
    // before the panel is initialised below, because FromGame() reads it.
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    if (!parameters) {
        Engine::Log::Error(
            "MainMenuScreenUI shown without its parameters record: pass a "
            "MainMenuScreenUI::Parameters (FromGame false is assumed).");
    }
    if (playerInfoPanel) playerInfoPanel->Initialize(FromGame());
    ChooseBackgroundCharacter();
}

void MainMenuScreenUI::ChooseBackgroundCharacter() {
    const int count = static_cast<int>(backgroundCharacters.size());
    // Before the first play the scene's own choice is left as it is and only noted, so that the
    // first random pick can avoid it. If no character is active the memory stays empty and the
    // next pick is open to all.
    if (Global::SavesManager().Plays() < 1) {
        lastCharacterBackground.reset();
        for (int i = 0; i < count; ++i) {
            if (backgroundCharacters[i] && backgroundCharacters[i]->IsActive()) {
                lastCharacterBackground = i;
                break;
            }
        }
        return;
    }
    if (count == 0) return;
    // Leaving the last index out of the list avoids redrawing until a different one comes up. With
    // four characters and 1 remembered, the candidates are 0, 2 and 3, and a draw of 1 selects
    // character 2.
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i) {
        if (!lastCharacterBackground || *lastCharacterBackground != i) candidates.push_back(i);
    }
    // A single character is shown again: it is the only one there is.
    if (candidates.empty()) candidates.push_back(0);
    const int chosen =
        candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // Goes over the whole list, not just the old and new character, so whatever the template left
    // active is switched off too.
    for (int i = 0; i < count; ++i) {
        if (backgroundCharacters[i]) backgroundCharacters[i]->SetActive(i == chosen);
    }
    lastCharacterBackground = chosen;
}

void MainMenuScreenUI::OnStartClicked() {
    // Goes to the matchmaker directly; unlike the handlers below it opens no screen itself.
    Matchmaking::Matchmaker::CreateMatch();
}

void MainMenuScreenUI::OnCardsClicked() {
    // Without a UI controller the tap is ignored; the other screen buttons follow the same
    // pattern.
    if (UIController* ui = Global::UIController()) ui->ShowScreen<CardsScreenUI>();
}

void MainMenuScreenUI::OnWeaponsClicked() {
    if (UIController* ui = Global::UIController()) ui->ShowScreen<WeaponsScreenUI>();
}

void MainMenuScreenUI::OnTalentsClicked() {
    if (UIController* ui = Global::UIController()) ui->ShowScreen<TalentsScreenUI>();
}

void MainMenuScreenUI::OnRankingClicked() {
    if (UIController* ui = Global::UIController()) ui->ShowScreen<RankingScreenUI>();
}

void MainMenuScreenUI::OnSettingsClicked() {
    if (UIController* ui = Global::UIController()) ui->ShowScreen<SettingsPopupUI>();
}

}  // namespace Morvent::UI::Screens

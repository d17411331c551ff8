#pragma once
// The main menu: the hub between matches, shown once the main-menu scene has loaded. Its buttons start a
// match (Matchmaker::CreateMatch) and open the card collection, the weapons shop, the talent tree, the
// ranking and the settings popup.
// The talents and weapons buttons are gated by rank (talents from rank 2, weapons from rank 3, read once
// per menu instance). The player panel shows the player's standing and, after a finished match, counts up
// to it.
//
// Show requires a parameters record (every caller passes one): FromGame is true when the menu is shown
// after a finished match, false at start-up and after leaving a match.
//
// Background characters: until a first match has been started the template's choice stays and the first
// active character is remembered; afterwards each show picks one at random other than the remembered one
// (so two shows in a row never pick the same), shows it and hides the rest. The memory lives for the
// process, across menu instances.

#include <memory>
#include <optional>
#include <vector>

#include "GameAssets/Scripts/Ranks/PlayerInfoPanelUI.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI::Screens {

class MainMenuScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        Parameters() = default;
        explicit Parameters(bool fromGame) : FromGame(fromGame) {}
        bool FromGame = false;
    };

    void Show(ScreenParametersPtr parameters) override;
    void OnScreenShown() override { ScreenUI::OnScreenShown(); }

    ButtonUI* StartButton() const { return startButton.Get(); }
    ButtonUI* CardsButton() const { return cardsButton.Get(); }
    ButtonUI* WeaponsButton() const { return weaponsButton.Get(); }
    ButtonUI* TalentsButton() const { return talentsButton.Get(); }
    Ranks::PlayerInfoPanelUI* PlayerInfoPanel() const { return playerInfoPanel.Get(); }
    // Whether the menu was shown after a finished match (false when shown without parameters).
    bool FromGame() const { return parameters && parameters->FromGame; }
    const std::shared_ptr<const Parameters>& ShownParameters() const { return parameters; }

    // The position in backgroundCharacters shown last, kept for the process (none at first).
    static std::optional<int> LastCharacterBackground() { return lastCharacterBackground; }
    static void ForgetCharacterBackground() { lastCharacterBackground.reset(); }

    template <class V>
    void Fields(V& v) {
        v("playerInfoPanel", playerInfoPanel);
        v("startButton", startButton);
        v("cardsButton", cardsButton);
        v("weaponsButton", weaponsButton);
        v("talentsButton", talentsButton);
        v("rankingButton", rankingButton);
        v("settingsButton", settingsButton);
        v("backgroundCharacters", backgroundCharacters);
    }

    // Authored.
    Engine::Ref<Ranks::PlayerInfoPanelUI> playerInfoPanel;
    Engine::Ref<ButtonUI> startButton;
    Engine::Ref<ButtonUI> cardsButton;
    Engine::Ref<ButtonUI> weaponsButton;
    Engine::Ref<ButtonUI> talentsButton;
    Engine::Ref<ButtonUI> rankingButton;
    Engine::Ref<ButtonUI> settingsButton;
    std::vector<Engine::Ref<Engine::SceneObject>> backgroundCharacters;

protected:
    // Binds the buttons and sets the rank gates.
    void OnCreate() override;

private:
    void OnStartClicked();
    void OnCardsClicked();
    void OnWeaponsClicked();
    void OnTalentsClicked();
    void OnRankingClicked();
    void OnSettingsClicked();
    void ChooseBackgroundCharacter();

    static inline std::optional<int> lastCharacterBackground;

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens

#pragma once
// The main menu: the hub between matches, shown once the main-menu scene has loaded. This first form holds
// the start button (which creates a match: Matchmaker::CreateMatch) and the parameters record; the player
// panel, the feature buttons with their rank gates and the background characters join it with the front
// end.
//
// Show requires a parameters record (every caller passes one): FromGame is true when the menu is shown
// after a finished match, false at start-up and after leaving a match.

#include <memory>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"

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
    // Whether the menu was shown after a finished match (false when shown without parameters).
    bool FromGame() const { return parameters && parameters->FromGame; }
    const std::shared_ptr<const Parameters>& ShownParameters() const { return parameters; }

    template <class V>
    void Fields(V& v) {
        v("startButton", startButton);
    }

protected:
    // Binds the buttons.
    void OnCreate() override;

private:
    void OnStartClicked();

    // Authored.
    Engine::Ref<ButtonUI> startButton;

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens

#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"

#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::MainMenuScreenUI)

namespace Morvent::UI::Screens {

void MainMenuScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (startButton) startButton->Clicked.Add(this, &MainMenuScreenUI::OnStartClicked);
}

void MainMenuScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    if (!parameters) {
        Engine::Log::Error(
            "MainMenuScreenUI shown without its parameters record: pass a "
            "MainMenuScreenUI::Parameters (FromGame false is assumed).");
    }
}

void MainMenuScreenUI::OnStartClicked() {
    Matchmaking::Matchmaker::CreateMatch();
}

}  // namespace Morvent::UI::Screens

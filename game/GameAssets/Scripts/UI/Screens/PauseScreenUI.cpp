/*
 * Button handlers store a callback in exitCallback and call Hide; OnScreenHidden later takes it
 * out and runs it. If no button stored one, exitCallback is empty and hiding runs nothing.
 */
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"

#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::PauseScreenUI)

namespace Morvent::UI::Screens {

void PauseScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (resumeButton) resumeButton->Clicked.Add(this, &PauseScreenUI::OnResumeButtonClicked);
    if (quitButton) quitButton->Clicked.Add(this, &PauseScreenUI::OnQuitButtonClicked);
    if (settingsButton) settingsButton->Clicked.Add(this, &PauseScreenUI::OnSettingsButtonClicked);
}

void PauseScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    // A missing or differently typed record leaves this null, which the resume and quit handlers
    // turn into an empty callback.
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
}

void PauseScreenUI::OnScreenHidden() {
    // Kept before the base destroys the screen's object.
    std::function<void()> callback = std::move(exitCallback);
    ScreenUI::OnScreenHidden();
    // Only the local is used here: after the base call no member may be touched. The callback may
    // therefore open other screens or leave the match.
    if (callback) callback();
}

void PauseScreenUI::OnResumeButtonClicked() {
    // The callback is copied, so the record shared with the caller keeps its own.
    exitCallback = parameters ? parameters->Resume : std::function<void()>();
    Hide({});
}

void PauseScreenUI::OnQuitButtonClicked() {
    exitCallback = parameters ? parameters->Quit : std::function<void()>();
    Hide({});
}

void PauseScreenUI::OnSettingsButtonClicked() {
    // Shown over this screen, which stays open beneath it.
    if (UIController* screens = UIController::Instance()) screens->ShowScreen<SettingsPopupUI>();
}

}  // namespace Morvent::UI::Screens

/*
 * Turns a main-menu show into a ConditionsMet raise, from construction until Dispose. The shared
 * listening flag gates the handler.
 */
#include "GameAssets/Scripts/Tutorials/TutorialStartConditionsBase.h"

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"

namespace Morvent::Tutorials {

TutorialStartConditionsBase::TutorialStartConditionsBase(ETutorialType type)
    : tutorialType(type), listening(std::make_shared<bool>(true)) {
    // The handler holds its own reference to the flag, so it can read it even after the watcher is
    // gone and then leaves the captured this untouched.
    screenShowToken = EventBus::ScreenShow.AddListener([this, live = listening](UI::ScreenUI* screen) {
        if (*live) OnScreenShow(screen);
    });
}

TutorialStartConditionsBase::~TutorialStartConditionsBase() {
    // Qualified because the derived part is already destroyed here.
    TutorialStartConditionsBase::Dispose();
}

void TutorialStartConditionsBase::Dispose() {
    if (!*listening) return;
    *listening = false;
    EventBus::ScreenShow.RemoveListener(screenShowToken);
    screenShowToken = 0;
}

void TutorialStartConditionsBase::CheckConditions() {
    if (AreConditionsMet()) ConditionsMet.Invoke(tutorialType);
}

void TutorialStartConditionsBase::OnScreenShow(UI::ScreenUI* screen) {
    // The cast also yields nullptr for a null screen.
    if (dynamic_cast<UI::Screens::MainMenuScreenUI*>(screen) == nullptr) return;
    CheckConditions();
}

}  // namespace Morvent::Tutorials

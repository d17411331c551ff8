/*
 * Runs the base show step, then subscribes to each close button that is set; every call subscribes
 * again, so Show is meant to run once per popup.
 */
#include "GameAssets/Scripts/UI/PopupUI.h"

namespace Morvent::UI {

void PopupUI::Show(ScreenParametersPtr parameters) {
    ScreenUI::Show(std::move(parameters));
    for (const Engine::Ref<ButtonUI>& button : closeButtons) {
        if (button) button->Clicked.Add(this, &PopupUI::OnCloseClicked);
    }
}

}  // namespace Morvent::UI

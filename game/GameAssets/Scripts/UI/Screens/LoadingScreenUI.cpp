/*
 * Applies an optional title and background picture to the loading screen each time it is shown,
 * after the base show has run.
 */
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::LoadingScreenUI)

namespace Morvent::UI::Screens {

void LoadingScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    // Starts hidden on every show, so the band is visible only if the override branch below turns
    // it on again.
    if (titleBackground) titleBackground->SetActive(false);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    if (parameters && parameters->OverrideSettings) {
        if (preview) preview->SetSprite(parameters->Background);
        if (titleText) titleText->SetText(parameters->Title);
        if (titleBackground) titleBackground->SetActive(true);
    } else if (titleText) {
        titleText->Owner()->SetActive(false);
    }
    // Blocks touches to the screens behind it already while it appears.
    SetInputEnabled(true);
}

}  // namespace Morvent::UI::Screens

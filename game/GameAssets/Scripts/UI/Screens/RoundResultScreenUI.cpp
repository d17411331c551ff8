/*
 * Picks the look and the sound of a round's result from a single flag, so the two match.
 */
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::RoundResultScreenUI)

namespace Morvent::UI::Screens {

void RoundResultScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    const bool success = parameters && parameters->Success;
    // Both objects are set on every show, so nothing is left over from the template or an earlier
    // result.
    if (winState) winState->SetActive(success);
    if (loseState) loseState->SetActive(!success);
    if (success) {
        winSound.Play();
    } else {
        loseSound.Play();
    }
}

}  // namespace Morvent::UI::Screens

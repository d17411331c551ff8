/*
 * Switches between two arrow drawings by activating one and deactivating the other; Invert always
 * ends on fromDownArrow, so repeating it changes nothing further.
 */
#include "GameAssets/Scripts/UI/TutorialArrow.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::TutorialArrow)

namespace Morvent::UI {

void TutorialArrow::OnCreate() {
    if (fromUpArrow) fromUpArrow->SetActive(true);
    if (fromDownArrow) fromDownArrow->SetActive(false);
}

void TutorialArrow::Invert() {
    if (fromUpArrow) fromUpArrow->SetActive(false);
    if (fromDownArrow) fromDownArrow->SetActive(true);
}

}  // namespace Morvent::UI

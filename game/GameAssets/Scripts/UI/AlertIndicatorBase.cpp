/*
 * Hides the mark by opacity and leaves its object active, so the listeners stay subscribed while
 * it is hidden.
 */
#include "GameAssets/Scripts/UI/AlertIndicatorBase.h"

namespace Morvent {

void AlertIndicatorBase::SetState(bool visible) {
    if (canvasGroup) canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

void AlertIndicatorBase::OnEnable() {
    AddListeners();
    SetState(CheckConditions());
}

void AlertIndicatorBase::OnDisable() {
    RemoveListeners();
}

}  // namespace Morvent

/*
 * Writes the balance at once on the first frame and animates each later change of its own
 * currency. previousAmount links the two: it is the start of the next count, not the number on
 * screen.
 */
#include "GameAssets/Scripts/UI/CurrencyIndicator.h"

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

ENGINE_COMPONENT(Morvent::UI::CurrencyIndicator)

namespace Morvent::UI {

void CurrencyIndicator::OnFirstFrame() {
    EventBus::CurrencyAmountChanged.AddListener(this, &CurrencyIndicator::OnCurrencyAmountChanged);
    if (!currencyText) {
        Engine::Log::Error(Name() +
                           ": the currency indicator has no currencyText; the balance is not shown.");
    }
    previousAmount = Economy::CurrencyTypeExtensions::GetAmount(currencyType);
    ShowAmount(previousAmount);
}

void CurrencyIndicator::OnDestroy() {
    EventBus::CurrencyAmountChanged.RemoveListener(this, &CurrencyIndicator::OnCurrencyAmountChanged);
}

void CurrencyIndicator::OnCurrencyAmountChanged(Economy::ECurrencyType currency) {
    if (currency != currencyType) return;
    const int amount = Economy::CurrencyTypeExtensions::GetAmount(currencyType);
    // The tween's callback tests this reference on each step, so a step that comes after the
    // component is destroyed does nothing.
    Engine::Ref<CurrencyIndicator> self(this);
    Engine::Tween::Value(previousAmount, amount, AnimationDuration,
                         [self](int value) {
                             if (self) self->ShowAmount(value);
                         })
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled()
        .SetTarget(this);
    // From 100, a change to 150 counts 100 to 150 and stores 150; a change to 130 during that
    // count then runs from 150 to 130.
    previousAmount = amount;
}

void CurrencyIndicator::ShowAmount(int amount) {
    if (currencyText) currencyText->SetText(IntegerFormatter::FormatToShort(amount));
}

}  // namespace Morvent::UI

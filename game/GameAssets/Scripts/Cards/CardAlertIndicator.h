#pragma once
// The alert mark of the card collection's menu button: shown while a card is left to unlock and the Hard
// balance covers its price. It re-evaluates on every currency change (an unlock spends, so it is covered)
// and whenever it is enabled.

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/UI/AlertIndicatorBase.h"

namespace Morvent::Cards {

class CardAlertIndicator : public AlertIndicatorBase {
public:
    template <class V>
    void Fields(V& v) {
        AlertIndicatorBase::Fields(v);
    }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    bool CheckConditions() override;

private:
    void OnCurrencyAmountChanged(Economy::ECurrencyType currency);
};

}  // namespace Morvent::Cards

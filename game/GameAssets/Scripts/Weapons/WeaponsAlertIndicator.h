#pragma once
// The alert mark on the main menu's weapons button: shown while the next weapon can be bought. It
// re-evaluates on every currency change (whichever currency changed) and whenever it is enabled; a
// purchase spends money, so the mark follows purchases too.

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/UI/AlertIndicatorBase.h"

namespace Morvent::Weapons {

class WeaponsAlertIndicator : public AlertIndicatorBase {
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

}  // namespace Morvent::Weapons

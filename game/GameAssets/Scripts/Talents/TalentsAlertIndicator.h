#pragma once
// The alert mark on the main menu's talents button: shown while some node of the tree can be bought. It
// re-evaluates on every currency change, after every talent purchase and whenever it is enabled.

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/UI/AlertIndicatorBase.h"

namespace Morvent::DailyQuests {

class TalentsAlertIndicator : public AlertIndicatorBase {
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
    void OnTalentPurchased();
};

}  // namespace Morvent::DailyQuests

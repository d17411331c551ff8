#pragma once
// The progress record's `currenciesData`: one balance per currency used so far, in order of first use.
// Its operations (get, add, spend, each raising EventBus::CurrencyAmountChanged and saving) arrive with
// the currencies feature.

#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyData.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"

namespace Morvent::Economy {

struct GameCurrenciesData {
    // Saved (in this order).
    std::vector<CurrencyData<ECurrencyType>> currencyDatas;  // empty in a new record

    template <class V>
    void Fields(V& v) {
        v("currencyDatas", currencyDatas);
    }
};

}  // namespace Morvent::Economy

#pragma once
// The progress record's `currenciesData`: the game's balances, one entry per currency used so far, in
// order of first use. Every change raises EventBus::CurrencyAmountChanged and writes the whole progress
// record. Stored form: {"currencyDatas":[{"Currency":1,"Amount":250}]}; a new record holds [].

#include "GameAssets/Scripts/Economy/CurrenciesData.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"

namespace Morvent::Economy {

class GameCurrenciesData final : public CurrenciesData<ECurrencyType> {
public:
    BusEvent<ECurrencyType>& CurrencyChanged() const override { return EventBus::CurrencyAmountChanged; }
};

}  // namespace Morvent::Economy

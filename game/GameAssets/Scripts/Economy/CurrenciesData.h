#pragma once
// The saved balances of a currency enumeration T: one entry per currency used so far, in order of first
// use. An entry is appended only when a lookup finds none, so no currency has two; entries are never
// removed. Derived records name the bus event raised after every change.
//
// Add and Spend run in a fixed order: change the amount, raise CurrencyChanged(currency), then write the
// whole progress record. Listeners therefore already read the new balance, and a listener that saves
// (or changes another record) is followed by this save.
//
// Amounts are whole units. A sum outside the 32-bit range saturates at its bound instead of wrapping.
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyData.h"
#include "GameAssets/Scripts/EventBus.h"

namespace Morvent::Economy {

namespace CurrenciesDetail {
// Writes the whole progress record (kept out of this header so the record can hold currency records).
void SaveProgress();

inline std::int32_t SaturatedSum(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace CurrenciesDetail

template <class T>
class CurrenciesData {
public:
    virtual ~CurrenciesData() = default;

    // The event raised, with the currency, after every change.
    virtual BusEvent<T>& CurrencyChanged() const = 0;

    // The balance; the first read of a currency appends its entry with 0 (in memory: it reaches storage
    // with the next save of the record).
    int GetAmount(T currency) { return GetCurrencyData(currency).Amount; }

    // balance += amount, with no test of sign; raises the event and saves even for 0.
    void Add(T currency, int amount) {
        CurrencyData<T>& data = GetCurrencyData(currency);
        data.Amount = CurrenciesDetail::SaturatedSum(data.Amount, amount);
        CurrencyChanged().Invoke(currency);
        CurrenciesDetail::SaveProgress();
    }

    // False with nothing changed, raised or written when the balance is below `amount`; otherwise
    // balance -= amount, raises the event, saves and returns true.
    bool Spend(T currency, int amount) {
        CurrencyData<T>& data = GetCurrencyData(currency);
        if (data.Amount < amount) return false;
        data.Amount = CurrenciesDetail::SaturatedSum(data.Amount, -static_cast<std::int64_t>(amount));
        CurrencyChanged().Invoke(currency);
        CurrenciesDetail::SaveProgress();
        return true;
    }

    const std::vector<CurrencyData<T>>& CurrencyDatas() const { return currencyDatas; }

    template <class V>
    void Fields(V& v) {
        v("currencyDatas", currencyDatas);
    }

protected:
    CurrenciesData() = default;
    CurrenciesData(const CurrenciesData&) = default;
    CurrenciesData& operator=(const CurrenciesData&) = default;

    // Saved: one entry per currency used so far, in order of first use; empty in a new record.
    std::vector<CurrencyData<T>> currencyDatas;

private:
    // The first entry of `currency`, appended with 0 when there is none.
    CurrencyData<T>& GetCurrencyData(T currency) {
        for (CurrencyData<T>& data : currencyDatas) {
            if (data.Currency == currency) return data;
        }
        CurrencyData<T>& added = currencyDatas.emplace_back();
        added.Currency = currency;
        added.Amount = 0;
        return added;
    }
};

}  // namespace Morvent::Economy

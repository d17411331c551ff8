#pragma once
// One saved balance of a currency enumeration T.

#include <cstdint>

namespace Morvent::Economy {

template <class T>
struct CurrencyData {
    // Saved (in this order; the keys are written as here).
    T Currency{};             // stored as its integer value
    std::int32_t Amount = 0;  // whole units; 0 in a new entry

    template <class V>
    void Fields(V& v) {
        v("Currency", Currency);
        v("Amount", Amount);
    }
};

}  // namespace Morvent::Economy

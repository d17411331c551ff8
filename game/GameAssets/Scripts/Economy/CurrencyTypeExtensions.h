#pragma once
// The only way the game reads and changes balances: each operation forwards to the progress record's
// currencies (Global::SavesManager().CurrenciesData()).
//
//   using namespace Morvent::Economy;
//   if (CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard) >= price) ...
//   CurrencyTypeExtensions::Add(ECurrencyType::Hard, money);
//
// Every change raises EventBus::CurrencyAmountChanged(currency) after the amount changed, then saves the
// whole record. Spend with too little money is the only refusal: false, and nothing changes, is raised
// or written. Main thread only.

#include "GameAssets/Scripts/Economy/ECurrencyType.h"

namespace Morvent::Economy {

class CurrencyTypeExtensions {
public:
    CurrencyTypeExtensions() = delete;

    // The balance; a currency read for the first time gets an entry of 0 (stored with the next save).
    static int GetAmount(ECurrencyType currency);
    // balance += amount (no test of sign; 0 still raises and saves).
    static void Add(ECurrencyType currency, int amount);
    // False when the balance is below `amount`; otherwise balance -= amount and true.
    static bool Spend(ECurrencyType currency, int amount);
};

}  // namespace Morvent::Economy

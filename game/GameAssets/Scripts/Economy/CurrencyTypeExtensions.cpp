/*
 * Passes each balance operation to the currencies in the progress record and keeps no state
 * itself.
 */
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Economy {

int CurrencyTypeExtensions::GetAmount(ECurrencyType currency) {
    return Global::SavesManager().CurrenciesData().GetAmount(currency);
}

void CurrencyTypeExtensions::Add(ECurrencyType currency, int amount) {
    Global::SavesManager().CurrenciesData().Add(currency, amount);
}

// A balance equal to the amount is enough: spending 250 of 250 leaves 0 and returns true.
bool CurrencyTypeExtensions::Spend(ECurrencyType currency, int amount) {
    return Global::SavesManager().CurrenciesData().Spend(currency, amount);
}

}  // namespace Morvent::Economy

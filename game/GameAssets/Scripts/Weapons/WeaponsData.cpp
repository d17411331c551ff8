/*
 * Looks up and changes weapon ownership in the progress record.
 */
#include "GameAssets/Scripts/Weapons/WeaponsData.h"

#include <algorithm>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Weapons {

void WeaponsData::SelectWeapon(int id) {
    selectedWeapon = id;
    Global::SavesManager().Save();
}

bool WeaponsData::IsWeaponPurchased(int id) const {
    return std::find(purchasedWeapons.begin(), purchasedWeapons.end(), id) != purchasedWeapons.end();
}

void WeaponsData::PurchaseWeapon(int id) {
    purchasedWeapons.push_back(id);
    // Counted apart from the list, which starts with one id: after the first purchase the list
    // holds two ids and the count is 1.
    ++purchasedWeaponsAmount;
    Global::SavesManager().Save();
}

}  // namespace Morvent::Weapons

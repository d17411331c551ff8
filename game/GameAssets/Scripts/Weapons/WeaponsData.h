#pragma once
// The progress record's `weaponsData`: the weapon taken into matches and the weapons bought. Every change
// writes the whole progress record. A new record selects and owns weapon 1, which is not a purchase.

#include <cstdint>
#include <vector>

namespace Morvent::Weapons {

struct WeaponsData {
    int SelectedWeapon() const { return selectedWeapon; }
    int PurchasedWeaponsAmount() const { return purchasedWeaponsAmount; }
    // Assigns (no test of the id) and saves.
    void SelectWeapon(int id);
    bool IsWeaponPurchased(int id) const;
    // Appends the id, counts one purchase more and saves.
    void PurchaseWeapon(int id);

    template <class V>
    void Fields(V& v) {
        v("selectedWeapon", selectedWeapon);
        v("purchasedWeapons", purchasedWeapons);
        v("purchasedWeaponsAmount", purchasedWeaponsAmount);
    }

    // Saved (in this order). Public as plain record fields; the game changes them only through the
    // operations above, which save.
    std::int32_t selectedWeapon = 1;                // id of the weapon taken into matches
    std::vector<std::int32_t> purchasedWeapons{1};  // ids owned, in purchase order; weapon 1 from the start
    std::int32_t purchasedWeaponsAmount = 0;        // purchases made: the index into the unlock tables
};

}  // namespace Morvent::Weapons

#pragma once
// The progress record's `weaponsData`: the selected weapon and the weapons owned. Its operations arrive
// with the weapons shop; each change is followed by a save of the whole progress record.

#include <cstdint>
#include <vector>

namespace Morvent::Weapons {

struct WeaponsData {
    // Saved (in this order).
    std::int32_t selectedWeapon = 1;                // id of the weapon taken into matches
    std::vector<std::int32_t> purchasedWeapons{1};  // ids owned, in purchase order; weapon 1 from the start
    std::int32_t purchasedWeaponsAmount = 0;        // purchases made (the initial 1 is not one)

    template <class V>
    void Fields(V& v) {
        v("selectedWeapon", selectedWeapon);
        v("purchasedWeapons", purchasedWeapons);
        v("purchasedWeaponsAmount", purchasedWeaponsAmount);
    }
};

}  // namespace Morvent::Weapons

#pragma once
// The weapons shop configuration, "Parameters/WeaponsParameters": the weapons owned without purchase and
// the selling tables. The three unlock tables are indexed by the number of purchases made so far, and
// their k-th entries describe the same purchase: unlockOrder[k] costs unlockPrices[k] Hard and needs rank
// number unlockRanks[k] (1-based). They hold one entry per primary weapon a new player does not own
// (owned from the start: initialWeapons and weapon 1), checked by the content tests.

#include <cstdint>
#include <vector>

#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"

namespace Morvent::Weapons {

class WeaponsParameters : public ParametersAsset<WeaponsParameters> {
public:
    const std::vector<WeaponID>& InitialWeapons() const { return initialWeapons; }
    const std::vector<WeaponID>& UnlockOrder() const { return unlockOrder; }
    const std::vector<std::int32_t>& UnlockPrices() const { return unlockPrices; }
    const std::vector<std::int32_t>& UnlockRanks() const { return unlockRanks; }

    template <class V>
    void Fields(V& v) {
        v("initialWeapons", initialWeapons);
        v("unlockOrder", unlockOrder);
        v("unlockPrices", unlockPrices);
        v("unlockRanks", unlockRanks);
    }

private:
    // Authored.
    std::vector<WeaponID> initialWeapons;    // owned without purchase
    std::vector<WeaponID> unlockOrder;       // the weapons sold, in selling order
    std::vector<std::int32_t> unlockPrices;  // Hard price of the k-th purchase
    std::vector<std::int32_t> unlockRanks;   // rank number required for the k-th purchase
};

}  // namespace Morvent::Weapons

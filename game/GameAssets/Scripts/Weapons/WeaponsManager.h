#pragma once
// The weapons shop: which weapon the player takes into matches, which weapons are owned, and the sale of
// the next weapon in the fixed selling order at its Hard price from its required rank on. A static
// service, initialised last at start-up; it reads WeaponsParameters and WeaponsBank and changes the
// progress record's weaponsData, reached through the record on every call.
//
// A purchase records the weapon, then spends the price, then raises WeaponPurchased, so the currency
// listeners (the weapons alert mark) already see the next purchase's price and rank. It makes no test
// of money or rank: the weapons screen offers it only while CanPurchaseWeapon holds. With nothing left
// to sell it does nothing.
//
// Fallbacks (logged): a saved selected id that the bank lacks reads as weapon 1 (or the bank's first
// primary weapon); unlock tables shorter than the purchases to come end the sale. Main thread only.

namespace Morvent::Weapons {

struct WeaponConfig;
class WeaponsBank;
class WeaponsParameters;

class WeaponsManager {
public:
    WeaponsManager() = delete;

    // Takes the shop's configuration and bank.
    static void Initialize();

    // The selected weapon's id, checked against the bank.
    static int SelectedWeapon();
    // The first bank item with `id`, or nullptr.
    static const WeaponConfig* GetWeaponConfig(int id);
    // Selects `id` (saved); no test of ownership or of the id.
    static void SelectWeapon(int id);
    // Owned from the start (initialWeapons, and weapon 1 through a new record) or bought.
    static bool IsWeaponPurchased(int id);
    // The next purchase's price and required rank number; false (both 0) when every primary weapon of the
    // bank is owned.
    static bool TryGetUnlockPrice(int& price, int& rank);
    // A next purchase exists, the Hard balance covers its price and the player's rank reaches its rank.
    static bool CanPurchaseWeapon();
    // Buys the next weapon and returns it; nullptr (and no change) when nothing is left to sell.
    static const WeaponConfig* PurchaseNextWeapon();

private:
    // Runtime: set by Initialize.
    static inline const WeaponsParameters* parameters = nullptr;
    static inline const WeaponsBank* bank = nullptr;
    static inline int reportedSelectedWeapon = 0;  // the last bad saved id logged, so it is logged once
};

}  // namespace Morvent::Weapons

/*
 * Answers what is selected, owned and for sale by combining two static assets with the saved
 * record. Initialize must run first, since until then both asset pointers are null and nothing is
 * sold. TryGetUnlockPrice is the common gate: CanPurchaseWeapon adds the tests of balance and rank
 * to it, while PurchaseNextWeapon uses only the gate and then changes the record, the currency and
 * the listeners in that order.
 */
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"

#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "GameAssets/Scripts/Weapons/WeaponsData.h"
#include "GameAssets/Scripts/Weapons/WeaponsParameters.h"
#include "engine/log/Log.h"

namespace Morvent::Weapons {

namespace {

// Fetched anew on each call, so no reference to the record is held between calls.
WeaponsData& Data() {
    return Global::SavesManager().WeaponsData();
}

// Weapon 1 when the bank has it, else the first primary weapon, else the first item; 0 for an empty bank.
int FallbackWeapon(const WeaponsBank& bank) {
    if (bank.GetItem(1) != nullptr) return 1;
    for (const WeaponConfig& weapon : bank.Items()) {
        if (weapon.IsPrimary()) return weapon.ID();
    }
    return bank.Items().empty() ? 0 : bank.Items().front().ID();
}

}  // namespace

void WeaponsManager::Initialize() {
    Engine::Log::Info("Start-up: initialising WeaponsManager.");
    parameters = Global::WeaponsParameters();
    bank = Global::WeaponsBank();
    if (parameters == nullptr) {
        Engine::Log::Error("WeaponsManager: no " + WeaponsParameters::ResourcePath() +
                           "; nothing is for sale.");
    }
    if (bank == nullptr) {
        Engine::Log::Error("WeaponsManager: no " + WeaponsBank::ResourcePath() + "; no weapon can be found.");
    }
}

int WeaponsManager::SelectedWeapon() {
    const int saved = Data().SelectedWeapon();
    // With no bank or an empty one there is nothing to check against, so the saved id is returned
    // as it is.
    if (bank == nullptr || bank->Items().empty() || bank->GetItem(saved) != nullptr) return saved;
    const int fallback = FallbackWeapon(*bank);
    if (reportedSelectedWeapon != saved) {
        reportedSelectedWeapon = saved;
        Engine::Log::Error("WeaponsManager: the saved weapon " + std::to_string(saved) + " is not in " +
                           WeaponsBank::ResourcePath() + "; weapon " + std::to_string(fallback) +
                           " is used.");
    }
    // The record is not rewritten, so a bad saved id takes this path again on the next call.
    return fallback;
}

const WeaponConfig* WeaponsManager::GetWeaponConfig(int id) {
    return bank != nullptr ? bank->GetItem(id) : nullptr;
}

void WeaponsManager::SelectWeapon(int id) {
    Data().SelectWeapon(id);
}

bool WeaponsManager::IsWeaponPurchased(int id) {
    if (parameters != nullptr) {
        // Initial weapons are looked up in the configuration and need no entry in the record.
        for (const WeaponID& initial : parameters->InitialWeapons()) {
            if (initial.ID() == id) return true;
        }
    }
    return Data().IsWeaponPurchased(id);
}

bool WeaponsManager::TryGetUnlockPrice(int& price, int& rank) {
    // Cleared first, so every false return leaves both outputs at 0.
    price = 0;
    rank = 0;
    if (bank == nullptr || parameters == nullptr) return false;
    bool anythingLeft = false;
    // This decides only whether a sale is still possible. Which weapon comes next is set by the
    // selling order, not by the bank's order.
    for (const WeaponConfig& weapon : bank->Items()) {
        if (weapon.IsPrimary() && !IsWeaponPurchased(weapon.ID())) {
            anythingLeft = true;
            break;
        }
    }
    if (!anythingLeft) return false;
    const int k = Data().PurchasedWeaponsAmount();
    const std::vector<std::int32_t>& prices = parameters->UnlockPrices();
    const std::vector<std::int32_t>& ranks = parameters->UnlockRanks();
    // The count comes from the saved record, so a negative value is refused before the casts to
    // size_t. All three tables are tested because PurchaseNextWeapon indexes the selling order
    // without a test of its own. With tables of 3 entries, counts 0 to 2 pass and 3 ends the sale.
    if (k < 0 || k >= static_cast<int>(prices.size()) || k >= static_cast<int>(ranks.size()) ||
        k >= static_cast<int>(parameters->UnlockOrder().size())) {
        Engine::Log::Error("WeaponsManager: " + WeaponsParameters::ResourcePath() +
                           " has no entry for purchase " + std::to_string(k) +
                           " while a primary weapon is still unowned; the sale ends here. "
                           "Give every unlock table one entry per primary weapon not owned at the start.");
        return false;
    }
    price = prices[static_cast<size_t>(k)];
    rank = ranks[static_cast<size_t>(k)];
    return true;
}

bool WeaponsManager::CanPurchaseWeapon() {
    int price = 0;
    int rank = 0;
    if (!TryGetUnlockPrice(price, rank)) return false;
    if (Economy::CurrencyTypeExtensions::GetAmount(Economy::ECurrencyType::Hard) < price) return false;
    Ranks::RanksManager& ranks = Global::RanksManager();
    int number = 0;
    bool isMax = false;
    ranks.GetRank(ranks.PlayerPoints(), number, isMax);
    // Reaching the rank is enough: a required rank of 4 is met by number 4.
    return number >= rank;
}

const WeaponConfig* WeaponsManager::PurchaseNextWeapon() {
    int price = 0;
    int rank = 0;
    if (!TryGetUnlockPrice(price, rank)) {
        Engine::Log::Warning("WeaponsManager: no weapon is left to sell; the purchase does nothing.");
        return nullptr;
    }
    // A true result above guarantees that parameters is set and that this index lies inside the
    // selling order.
    const int k = Data().PurchasedWeaponsAmount();
    const WeaponConfig* weapon = parameters->UnlockOrder()[static_cast<size_t>(k)].Item();
    if (weapon == nullptr) {
        Engine::Log::Error("WeaponsManager: weapon " +
                           std::to_string(parameters->UnlockOrder()[static_cast<size_t>(k)].ID()) +
                           " of the selling order is not in " + WeaponsBank::ResourcePath() +
                           "; the purchase does nothing.");
        return nullptr;
    }
    // This raises the purchase count, so the price had to be read beforehand. With 2 purchases
    // made, entry 2 is sold and charged, and later queries read entry 3.
    Data().PurchaseWeapon(weapon->ID());
    Economy::CurrencyTypeExtensions::Spend(Economy::ECurrencyType::Hard, price);
    // Raised last, so listeners such as the weapon tiles find the weapon owned and the price
    // already spent.
    EventBus::WeaponPurchased.Invoke();
    return weapon;
}

}  // namespace Morvent::Weapons

// The authored weapon bank and shop tables keep the limits the shop relies on: weapon 1 exists, ids run
// from 1 without gaps, and the three unlock tables sell exactly the primary weapons a new player does
// not own, at rising prices and ranks the rank table can reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "GameAssets/Scripts/Weapons/WeaponsParameters.h"

using Morvent::Weapons::WeaponConfig;
using Morvent::Weapons::WeaponID;

TEST(WeaponsContent, TheAuthoredBankAndTablesSellEveryPrimaryWeaponNotOwnedAtTheStartOnce) {
    // Drops cached instances, so the banks are loaded again and do not come from what another test
    // in the same process left behind.
    Morvent::Weapons::WeaponsBank::ReleaseInstance();
    Morvent::Weapons::WeaponsParameters::ReleaseInstance();
    Morvent::Ranks::RanksParameters::ReleaseInstance();
    const auto* bank = Morvent::Global::WeaponsBank();
    const auto* shop = Morvent::Global::WeaponsParameters();
    const auto* ranks = Morvent::Global::RanksParameters();
    ASSERT_NE(bank, nullptr) << "assets/DataBanks/WeaponsBank.json must exist and load";
    ASSERT_NE(shop, nullptr) << "assets/Parameters/WeaponsParameters.json must exist and load";
    ASSERT_NE(ranks, nullptr);
    EXPECT_TRUE(bank->FindIdProblems().empty());

    ASSERT_NE(bank->GetItem(1), nullptr);
    EXPECT_TRUE(bank->GetItem(1)->IsPrimary()) << "weapon 1 is selected in a new record";
    // Position i must hold id i + 1, so the third item has id 3. A gap, a repeat or a wrong order
    // all fail here.
    for (size_t i = 0; i < bank->Items().size(); ++i) {
        const WeaponConfig& weapon = bank->Items()[i];
        SCOPED_TRACE(weapon.Title());
        EXPECT_EQ(weapon.ID(), static_cast<int>(i) + 1) << "ids contiguous from 1";
        EXPECT_FALSE(weapon.Title().empty());
        EXPECT_FALSE(weapon.TemplatePath().empty());
        EXPECT_NE(weapon.SimpleIcon(), nullptr) << "the touch weapon button shows it";
        EXPECT_NE(weapon.Icon(), nullptr);
        for (int bar : {weapon.Damage(), weapon.FireRate(), weapon.Accuracy()}) {
            EXPECT_GE(bar, 0);
            EXPECT_LE(bar, 100);
        }
    }

    // Weapon 1 is owned in a new record even when the initial list leaves it out. In a set it does
    // no harm if the list names it as well.
    std::set<int> ownedAtStart{1};
    for (const WeaponID& initial : shop->InitialWeapons()) {
        EXPECT_NE(initial.Item(), nullptr) << "initial weapon " << initial.ID();
        ownedAtStart.insert(initial.ID());
    }
    std::vector<int> forSale;
    // The result is in ascending order because the bank's ids are, which is what allows the
    // comparison with a sorted copy below.
    for (const WeaponConfig& weapon : bank->Items()) {
        if (weapon.IsPrimary() && !ownedAtStart.count(weapon.ID())) forSale.push_back(weapon.ID());
    }
    std::vector<int> sold;
    for (const WeaponID& weapon : shop->UnlockOrder()) sold.push_back(weapon.ID());
    // The selling order itself is free, so only a copy is sorted: 3, 2 matches 2, 3. A weapon sold
    // twice makes the list longer and fails.
    std::vector<int> soldSorted = sold;
    std::sort(soldSorted.begin(), soldSorted.end());
    EXPECT_EQ(soldSorted, forSale)
        << "the selling order lists exactly the primary weapons not owned at start";
    // The three tables are read side by side by purchase number, so their lengths must agree.
    EXPECT_EQ(shop->UnlockPrices().size(), forSale.size());
    EXPECT_EQ(shop->UnlockRanks().size(), forSale.size());
    // Equal neighbours pass: two purchases in a row may share a price or a rank.
    EXPECT_TRUE(std::is_sorted(shop->UnlockPrices().begin(), shop->UnlockPrices().end()));
    EXPECT_TRUE(std::is_sorted(shop->UnlockRanks().begin(), shop->UnlockRanks().end()));
    for (int price : shop->UnlockPrices()) EXPECT_GT(price, 0);
    // Ranks are numbered from 1, so the highest one equals the number of entries.
    for (int rank : shop->UnlockRanks()) {
        EXPECT_GE(rank, 1);
        EXPECT_LE(rank, static_cast<int>(ranks->Ranks().size())) << "a rank the table can reach";
    }
}

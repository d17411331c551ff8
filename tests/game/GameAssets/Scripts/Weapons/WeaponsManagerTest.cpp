// The weapons shop: ownership in a new record, the price and rank gates of the next purchase, the order
// of a purchase (record, spend, event), the end of the sale, and the fallback for a saved weapon the bank
// lacks.

#include "GameAssets/Scripts/Weapons/WeaponsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsAlertIndicator.h"
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"
#include "GameAssets/Scripts/Weapons/WeaponsParameters.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Ranks::RanksManager;
using Morvent::Ranks::RanksParameters;
using Morvent::Weapons::WeaponConfig;
using Morvent::Weapons::WeaponsBank;
using Morvent::Weapons::WeaponsManager;
using Morvent::Weapons::WeaponsParameters;

namespace {

// Weapons 1, 2, 3 and 5 primary, 4 not; 5 owned from the start; 2 then 3 for sale.
const char* const kBank = R"({"items": [
    {"id": 1, "isPrimary": true, "title": "Rifle"}, {"id": 2, "isPrimary": true, "title": "SMG"},
    {"id": 3, "isPrimary": true, "title": "Shotgun"}, {"id": 4, "isPrimary": false, "title": "Sidearm"},
    {"id": 5, "isPrimary": true, "title": "Carbine"}]})";
// The three unlock tables are read in parallel, and the number of purchases made so far is the
// index. With no purchase the offer is weapon 2 at 100 and rank 2. After one it is weapon 3 at 250
// and rank 3.
const char* const kShop = R"({"initialWeapons": [{"id": 5}], "unlockOrder": [{"id": 2}, {"id": 3}],
                              "unlockPrices": [100, 250], "unlockRanks": [2, 3]})";
// Rank 1 below 100 points, rank 2 below 300, rank 3 below 600, rank 4 from 600.
const char* const kRanks = R"({"maxPoints": 1000, "maxPlace": 100,
    "ranks": [{"maxPoints": 100}, {"maxPoints": 300}, {"maxPoints": 600}, {"maxPoints": 900}]})";

// Parses the JSON into a fresh T and registers it under the path. A fatal gtest assertion needs a
// void function and leaves only that function, so after a parse error the path is not filled and
// the caller carries on with the failure recorded.
template <class T>
void PutAsset(const std::string& path, const char* json) {
    auto asset = std::make_shared<T>();
    ASSERT_TRUE(Engine::FromJsonText(json, *asset).ok) << path;
    Engine::Resources::Put(path, asset);
}

}  // namespace

class WeaponsShop : public ProgressRecordTest {
protected:
    // The ranks asset goes in before UseShop, because UseShop drops the cached instances and
    // initializes both managers, which must then find every asset in place.
    void SetUp() override {
        ProgressRecordTest::SetUp();
        PutAsset<RanksParameters>(RanksParameters::ResourcePath(), kRanks);
        UseShop(kShop);
    }
    // Empties the three resource paths before dropping the instances, so that nothing built from
    // this test's tables is left for the next one. The base fixture goes down last, the reverse of
    // SetUp.
    void TearDown() override {
        for (const std::string& path : {RanksParameters::ResourcePath(), WeaponsParameters::ResourcePath(),
                                        WeaponsBank::ResourcePath()}) {
            Engine::Resources::Put(path, nullptr);
        }
        ReleaseAll();
        ProgressRecordTest::TearDown();
    }
    void ReleaseAll() {
        RanksParameters::ReleaseInstance();
        WeaponsParameters::ReleaseInstance();
        WeaponsBank::ReleaseInstance();
        RanksManager::ReleaseInstance();
    }
    // Can be called again in the middle of a test to swap the shop tables. The assets are put
    // first and the instances released after, so what Initialize creates anew reads the new tables
    // and not the previous ones. The ranks asset stays as SetUp left it.
    void UseShop(const char* shop) {
        PutAsset<WeaponsBank>(WeaponsBank::ResourcePath(), kBank);
        PutAsset<WeaponsParameters>(WeaponsParameters::ResourcePath(), shop);
        ReleaseAll();
        RanksManager::Instance().Initialize();
        WeaponsManager::Initialize();
    }
    // Sets the balance and the rank points directly in the record.
    void Give(int money, int points) {
        // Add takes a change and not a total, so the difference to the current value is passed:
        // going from 100 to a wanted 99 adds -1. A currency change also raises
        // CurrencyAmountChanged, so a test that records events calls this before it subscribes.
        CurrencyTypeExtensions::Add(ECurrencyType::Hard,
                                    money - CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard));
        RanksManager::Instance().AddPoints(points - RanksManager::Instance().PlayerPoints());
    }
    static int Balance() { return CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard); }
};

TEST_F(WeaponsShop, ANewRecordOwnsAndSelectsWeaponOneAndPricesTheFirstTableEntry) {
    EXPECT_EQ(WeaponsManager::SelectedWeapon(), 1);
    EXPECT_TRUE(WeaponsManager::IsWeaponPurchased(1)) << "owned although initialWeapons does not list it";
    EXPECT_TRUE(WeaponsManager::IsWeaponPurchased(5));
    EXPECT_FALSE(WeaponsManager::IsWeaponPurchased(2));
    EXPECT_FALSE(WeaponsManager::IsWeaponPurchased(4));
    // Weapons held from the start do not count as purchases. The counter must begin at 0 because
    // it picks the table entry, here the one with price 100 and rank 2.
    EXPECT_EQ(Record().WeaponsData().PurchasedWeaponsAmount(), 0);
    // Starting from -1 shows that the call really wrote both values, since neither a valid entry
    // nor the end of the sale yields -1.
    int price = -1, rank = -1;
    EXPECT_TRUE(WeaponsManager::TryGetUnlockPrice(price, rank));
    EXPECT_EQ(price, 100);
    EXPECT_EQ(rank, 2);
    ASSERT_NE(WeaponsManager::GetWeaponConfig(3), nullptr);
    EXPECT_EQ(WeaponsManager::GetWeaponConfig(3)->Title(), "Shotgun");
    EXPECT_EQ(WeaponsManager::GetWeaponConfig(9), nullptr);
}

TEST_F(WeaponsShop, TheNextPurchaseNeedsBothItsPriceAndItsRank) {
    struct Gate {
        int balance;
        int points;
        bool allowed;
    };
    const std::vector<Gate> gates = {
        {100, 100, true},   // exactly the price, exactly rank 2
        {99, 100, false},   // one short
        {100, 99, false},   // rank 1
        {5000, 700, true},  // above both
        {0, 700, false},
    };
    // No gate buys anything, so each one is measured against the first entry, price 100 and rank
    // 2. The points decide the rank: 99 is still rank 1, 100 is rank 2 and 700 is rank 4.
    for (const Gate& gate : gates) {
        SCOPED_TRACE("balance " + std::to_string(gate.balance) + ", points " + std::to_string(gate.points));
        Give(gate.balance, gate.points);
        EXPECT_EQ(WeaponsManager::CanPurchaseWeapon(), gate.allowed);
    }
}

TEST_F(WeaponsShop, APurchaseRecordsThenSpendsThenRaisesAndMovesToTheNextTableEntry) {
    Give(400, 350);
    std::vector<std::string> steps;
    // This listener runs inside the spend, so its lines show what other listeners can see halfway
    // through a purchase: the balance already lowered, the purchase counted and the new weapon
    // list already stored.
    auto currencyToken = EventBus::CurrencyAmountChanged.AddListener([&](ECurrencyType) {
        steps.push_back(
            "spent: balance " + std::to_string(Balance()) + ", purchases " +
            std::to_string(Record().WeaponsData().PurchasedWeaponsAmount()) +
            (Stored().find(R"("purchasedWeapons":[1,2])") != std::string::npos ? ", stored" : ""));
        // The count has gone up before the spend, so a price asked for from within the event is
        // already that of the second entry, 250 at rank 3.
        int price = 0, rank = 0;
        WeaponsManager::TryGetUnlockPrice(price, rank);
        steps.push_back("next price " + std::to_string(price) + ", rank " + std::to_string(rank));
    });
    EventRecorder<> purchased(EventBus::WeaponPurchased);
    auto purchaseToken = EventBus::WeaponPurchased.AddListener(
        [&] { steps.push_back("purchased: balance " + std::to_string(Balance())); });

    const WeaponConfig* bought = WeaponsManager::PurchaseNextWeapon();
    // Both listeners hold references to locals of this test. They are removed before the ASSERT
    // below, which would otherwise return early and leave them on the global bus.
    EventBus::CurrencyAmountChanged.RemoveListener(currencyToken);
    EventBus::WeaponPurchased.RemoveListener(purchaseToken);

    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->ID(), 2);
    EXPECT_EQ(steps, (std::vector<std::string>{"spent: balance 300, purchases 1, stored",
                                               "next price 250, rank 3", "purchased: balance 300"}));
    EXPECT_EQ(purchased.Count(), 1);
    EXPECT_TRUE(WeaponsManager::IsWeaponPurchased(2));
    EXPECT_EQ(WeaponsManager::SelectedWeapon(), 1) << "buying does not select";
    // The stored list holds weapon 1 and the bought weapon 2 but not weapon 5, whose ownership
    // comes from initialWeapons and not from the record.
    EXPECT_EQ(StoredField("weaponsData"),
              R"({"selectedWeapon":1,"purchasedWeapons":[1,2],"purchasedWeaponsAmount":1})");
    EXPECT_EQ(StoredField("currenciesData"), R"({"currencyDatas":[{"Currency":1,"Amount":300}]})");
    EXPECT_TRUE(WeaponsManager::CanPurchaseWeapon()) << "300 covers 250 and 350 points are rank 3";
}

TEST_F(WeaponsShop, OnceEveryPrimaryWeaponIsOwnedNothingIsForSaleAndAPurchaseDoesNothing) {
    // Enough for both entries at once: 10000 covers 100 + 250, and 800 points are rank 4. Two
    // purchases then use up the tables.
    Give(10000, 800);
    ASSERT_NE(WeaponsManager::PurchaseNextWeapon(), nullptr);
    ASSERT_NE(WeaponsManager::PurchaseNextWeapon(), nullptr);
    EXPECT_FALSE(WeaponsManager::IsWeaponPurchased(4)) << "the non-primary weapon stays unowned";
    int price = -1, rank = -1;
    EXPECT_FALSE(WeaponsManager::TryGetUnlockPrice(price, rank));
    // When nothing is for sale the outputs are set to 0 and not left as they were.
    EXPECT_EQ(price, 0);
    EXPECT_EQ(rank, 0);
    EXPECT_FALSE(WeaponsManager::CanPurchaseWeapon());

    // The mark and the recorders come after the two real purchases, so they catch only what the
    // refused third one does.
    MarkStored();
    EventRecorder<> purchased(EventBus::WeaponPurchased);
    EventRecorder<ECurrencyType> changed(EventBus::CurrencyAmountChanged);
    EXPECT_EQ(WeaponsManager::PurchaseNextWeapon(), nullptr);
    EXPECT_EQ(purchased.Count(), 0);
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_FALSE(WrittenSinceMark());
    EXPECT_EQ(Balance(), 10000 - 100 - 250);
}

TEST_F(WeaponsShop, UnlockTablesShorterThanTheWeaponsLeftEndTheSaleWithALoggedError) {
    UseShop(R"({"initialWeapons": [{"id": 5}], "unlockOrder": [{"id": 2}], "unlockPrices": [100],
                "unlockRanks": [1]})");
    Give(1000, 0);
    ASSERT_NE(WeaponsManager::PurchaseNextWeapon(), nullptr);
    int price = -1, rank = -1;
    EXPECT_FALSE(WeaponsManager::TryGetUnlockPrice(price, rank)) << "weapon 3 is unowned but has no entry";
    // Purchases are numbered from 0, so "purchase 1" is the second one. The test asks for at least
    // one line because more than one call here looks up the missing entry.
    EXPECT_GE(log.Count(Engine::LogLevel::Error, "no entry for purchase 1"), 1);
    EXPECT_EQ(WeaponsManager::PurchaseNextWeapon(), nullptr);
    EXPECT_EQ(Balance(), 900);
}

TEST_F(WeaponsShop, ASavedWeaponTheBankLacksReadsAsWeaponOneWithOneLoggedError) {
    WeaponsManager::SelectWeapon(42);
    EXPECT_EQ(StoredField("weaponsData"),
              R"({"selectedWeapon":42,"purchasedWeapons":[1],"purchasedWeaponsAmount":0})")
        << "selection makes no test of its own";
    EXPECT_EQ(WeaponsManager::SelectedWeapon(), 1);
    // The second read is what proves the error is logged once and not on every read.
    EXPECT_EQ(WeaponsManager::SelectedWeapon(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "saved weapon 42"), 1);
    // Weapon 4 is not owned either, yet it reads back unchanged: the fallback depends on the bank
    // knowing the id, not on ownership.
    WeaponsManager::SelectWeapon(4);
    EXPECT_EQ(WeaponsManager::SelectedWeapon(), 4);
}

TEST_F(WeaponsShop, TheAlertMarkShowsWhileTheNextWeaponCanBeBoughtAndListensOnlyWhileEnabled) {
    Engine::World world;
    world.CreateScene("Scenes/Boot", "Boot");
    // 350 points are rank 3, enough for both entries, so from here on the money alone decides
    // whether the mark shows.
    Give(99, 350);
    Engine::SceneObject* object = Engine::SceneObject::Create("WeaponsAlert");
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* mark = object->AddComponent<Morvent::Weapons::WeaponsAlertIndicator>();
    SetField(*mark, "canvasGroup", Engine::Ref<Engine::CanvasGroup>(group));
    // The group is set only after the component was added. Switching the mark off and on makes it
    // evaluate once more with the group in place.
    mark->SetEnabled(false);
    mark->SetEnabled(true);
    EXPECT_EQ(group->Alpha(), 0.0f) << "99 does not cover 100";
    // 99 + 201 = 300 covers the first price of 100. The purchase below leaves 200, short of 250,
    // and the later 1000 brings it to 1200.
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 201);
    EXPECT_EQ(group->Alpha(), 1.0f);
    WeaponsManager::PurchaseNextWeapon();
    EXPECT_EQ(group->Alpha(), 0.0f) << "the spend of the purchase already sees the next price: 200 < 250";
    mark->SetEnabled(false);
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 1000);
    EXPECT_EQ(group->Alpha(), 0.0f) << "a disabled mark does not listen";
    mark->SetEnabled(true);
    EXPECT_EQ(group->Alpha(), 1.0f) << "enabling evaluates again";
}

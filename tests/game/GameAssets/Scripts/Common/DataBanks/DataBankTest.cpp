// Item banks and references to their items: loading by path, the id rules, lookups and the reference's
// cache.

#include "GameAssets/Scripts/Common/DataBanks/DataBank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Common/DataBanks/DataBankItem.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBankItemID.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"

namespace BankTests {

// Checks how an item bank is found under its resource path and how an id reference finds an item
// through it. The bank instance and the resource table are static state, so the fixture clears
// both before and after each case. A case then either points the resource root at fixture files or
// puts a bank made in code under the path. The next read of the instance picks that bank up, and
// references search it in item order. A found item is remembered by its reference, while a failed
// search is not.
struct FruitItem : DataBanks::DataBankItem {
    std::string title;

    template <class V>
    void Fields(V& v) {
        // The base visits its own fields first, then the title is added. Without this call the
        // reader and writer would see the title alone.
        DataBankItem::Fields(v);
        v("title", title);
    }
};

class FruitBank : public DataBanks::DataBank<FruitBank, FruitItem> {
public:
    // Banks made in code for the cases below (the game's banks only ever load from files).
    static std::shared_ptr<FruitBank> Make(const std::vector<std::pair<int, std::string>>& entries) {
        auto bank = std::make_shared<FruitBank>();
        for (const auto& [id, title] : entries) {
            FruitItem item;
            item.id = id;
            item.title = title;
            // Items keep the given order and no id is checked here, so a case can build a bank
            // with repeated or zero ids.
            bank->items.push_back(item);
        }
        return bank;
    }
};

struct FruitID : DataBanks::DataBankItemID<FruitBank, FruitItem> {};

}  // namespace BankTests

ENGINE_JSON_ASSET(BankTests::FruitBank)

using BankTests::FruitBank;
using BankTests::FruitID;

class DataBankTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        // The root may have been moved to the fixture folder by the case. It is static too, so it
        // goes back to the value read when the fixture object was made.
        Reset();
        Engine::Resources::SetRoot(previousRoot);
    }
    void Reset() {
        // Both steps are needed: a released instance would be found again while the resource is
        // still there, and a held instance would go on answering after the resource is gone.
        FruitBank::ReleaseInstance();
        Engine::Resources::Put(FruitBank::ResourcePath(), nullptr);
    }
    void Provide(std::shared_ptr<FruitBank> bank) {
        // The held instance goes first, so the next read takes the new bank from the path and not
        // the one read before.
        FruitBank::ReleaseInstance();
        Engine::Resources::Put(FruitBank::ResourcePath(), std::move(bank));
    }
    static FruitID Ref(int id) { return FruitID::Create<FruitID>(id); }

    std::string previousRoot = Engine::Resources::Root();
    Engine::LogCapture log;
};

TEST_F(DataBankTest, ABankLoadsFromItsTypeNamedPathAndLogsEveryBrokenIdRule) {
    EXPECT_EQ(FruitBank::ResourcePath(), "DataBanks/FruitBank");
    Engine::Resources::SetRoot(MORVENT_TEST_FIXTURES_DIR "/game");
    const FruitBank* bank = FruitBank::Instance();
    ASSERT_NE(bank, nullptr);
    // A fatal check, since the next line indexes item 1.
    ASSERT_EQ(bank->Items().size(), 5u);
    EXPECT_EQ(bank->Items()[1].title, "Pear");

    // Items 0 and 2 share id 3, item 3 has 0 and item 4 has -2, so five items give three problems.
    // Item 1 breaks no rule.
    EXPECT_EQ(bank->FindIdProblems(),
              (std::vector<std::string>{"items 0 and 2 share id 3; lookups find item 0",
                                        "item 3 has id 0; ids must be positive",
                                        "item 4 has id -2; ids must be positive"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "DataBanks/FruitBank: "), 3);

    // Loaded once: the second read neither loads nor logs again.
    EXPECT_EQ(FruitBank::Instance(), bank);
    // Counted without the path prefix this time, so an error of another kind would show up here as
    // well.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
}

TEST_F(DataBankTest, ABankWithPositiveUniqueIdsHasNoProblems) {
    // The gap between 2 and 9 is no problem: ids must be positive and unique, not consecutive.
    EXPECT_TRUE(FruitBank::Make({{1, "a"}, {2, "b"}, {9, "c"}})->FindIdProblems().empty());
}

TEST_F(DataBankTest, GetItemReturnsTheFirstItemWithTheIdOrNothing) {
    Provide(FruitBank::Make({{3, "first"}, {4, "other"}, {3, "second"}}));
    const FruitBank* bank = FruitBank::Instance();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->GetItem(3)->title, "first");
    EXPECT_EQ(bank->GetItem(4)->title, "other");
    EXPECT_EQ(bank->GetItem(5), nullptr);
    // Id 0 gives nothing because no item here carries it; the lookup itself does not refuse the
    // number.
    EXPECT_EQ(bank->GetItem(0), nullptr);
}

TEST_F(DataBankTest, AMissingBankGivesNothingAndIsLookedForAgainOnTheNextRead) {
    EXPECT_EQ(FruitBank::Instance(), nullptr);
    EXPECT_EQ(Ref(3).Item(), nullptr);
    // Put without releasing the instance: the failed read above left nothing held, so the next
    // read looks at the path again.
    Engine::Resources::Put(FruitBank::ResourcePath(), FruitBank::Make({{3, "late"}}));
    ASSERT_NE(FruitBank::Instance(), nullptr);
    EXPECT_EQ(Ref(3).Item()->title, "late");
}

struct ReferenceCase {
    int id;
    bool valid;
    const char* title;  // nullptr: no item
};

class DataBankReferences : public DataBankTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(DataBankReferences, AReferenceIsValidOnlyForPositiveIdsAndFindsTheFirstMatch) {
    const ReferenceCase row = GetParam();
    Provide(FruitBank::Make({{0, "zero"}, {2, "two"}, {2, "two again"}}));
    FruitID reference = Ref(row.id);
    EXPECT_EQ(reference.ID(), row.id);
    // Validity depends on the id alone. Id 5 is valid although the bank has no such item, and -1
    // is neither valid nor found.
    EXPECT_EQ(reference.IsValid(), row.valid);
    const BankTests::FruitItem* item = reference.Item();
    if (row.title == nullptr) {
        EXPECT_EQ(item, nullptr);
    } else {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->title, row.title);
    }
}

// Id 0 is not valid, yet it still finds an item numbered 0 (the bank breaks the rule and is logged).
INSTANTIATE_TEST_SUITE_P(Rows, DataBankReferences,
                         ::testing::Values(ReferenceCase{2, true, "two"}, ReferenceCase{5, true, nullptr},
                                           ReferenceCase{0, false, "zero"},
                                           ReferenceCase{-1, false, nullptr}));

TEST_F(DataBankTest, AFoundItemIsCachedWhileAnIdWithoutItemSearchesOnEveryRead) {
    std::shared_ptr<FruitBank> first = FruitBank::Make({{1, "old one"}});
    // The case keeps its own share of the first bank, so the bank and the cached item stay alive
    // when another takes the path.
    Provide(first);
    FruitID found = Ref(1);
    FruitID notYet = Ref(2);
    const BankTests::FruitItem* cached = found.Item();
    EXPECT_EQ(notYet.Item(), nullptr);

    // Another bank takes the path: the cached item is returned without a new search; the reference
    // that found nothing searches again and finds its item in the new bank.
    Provide(FruitBank::Make({{1, "new one"}, {2, "two"}}));
    EXPECT_EQ(found.Item(), cached);
    EXPECT_EQ(found.Item()->title, "old one");
    ASSERT_NE(notYet.Item(), nullptr);
    EXPECT_EQ(notYet.Item()->title, "two");
}

TEST_F(DataBankTest, TheCacheNeverOutlivesItsBank) {
    Provide(FruitBank::Make({{1, "gone"}}));
    FruitID reference = Ref(1);
    // This read fills the cache. Without it the last check would pass even if a reference kept a
    // dead item.
    ASSERT_NE(reference.Item(), nullptr);
    Reset();  // nothing holds the bank any more
    EXPECT_EQ(reference.Item(), nullptr);
}

TEST_F(DataBankTest, AReferenceIsStoredAsItsIdAlone) {
    // The exact text shows that neither the cached item nor its title is written with the
    // reference.
    EXPECT_EQ(Engine::ToJsonText(Ref(12)), R"({"id":12})");
    FruitID read;
    ASSERT_TRUE(Engine::FromJsonText(R"({"id":7})", read).ok);
    EXPECT_EQ(read.ID(), 7);
}

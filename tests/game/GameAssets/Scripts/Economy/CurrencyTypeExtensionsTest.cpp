// Currencies: balances per currency in the progress record, their exact stored form, the event and the
// whole-record write of every change, and the one refusal (a spend the balance does not cover).

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;

namespace {

// The stored text holds the enum's number, 1 for Hard and 0 for Soft, so renumbering the enum
// would break both these expectations and existing records.
constexpr ECurrencyType Hard = ECurrencyType::Hard;
constexpr ECurrencyType Soft = ECurrencyType::Soft;

struct Operation {
    enum Kind { Add, Spend } kind;
    ECurrencyType currency;
    int amount;
    bool expectedResult = true;  // Spend only
};

// A list of operations run on an empty record, with the exact text and event count expected at the
// end. A refused spend adds no event, so the count can be lower than the number of operations.
struct CurrencyCase {
    const char* name;
    std::vector<Operation> operations;
    const char* storedCurrencies;  // the stored `currenciesData` afterwards
    int events;                    // raises of CurrencyAmountChanged
};

// Only Spend guards the balance: adding -80 to 50 stores -30. Sums are clamped, so INT_MAX + 5
// stays at 2147483647 instead of wrapping, and still counts as a change with its own event.
const std::vector<CurrencyCase> kCases = {
    {"one add", {{Operation::Add, Hard, 100}}, R"({"currencyDatas":[{"Currency":1,"Amount":100}]})", 1},
    {"spend of exactly the balance",
     {{Operation::Add, Hard, 100}, {Operation::Spend, Hard, 100, true}},
     R"({"currencyDatas":[{"Currency":1,"Amount":0}]})",
     2},
    {"spend of one more than the balance",
     {{Operation::Add, Hard, 100}, {Operation::Spend, Hard, 101, false}},
     R"({"currencyDatas":[{"Currency":1,"Amount":100}]})",
     1},
    {"add of zero still raises and saves",
     {{Operation::Add, Hard, 0}},
     R"({"currencyDatas":[{"Currency":1,"Amount":0}]})",
     1},
    {"add of a negative amount lowers the balance",
     {{Operation::Add, Hard, 50}, {Operation::Add, Hard, -80}},
     R"({"currencyDatas":[{"Currency":1,"Amount":-30}]})",
     2},
    {"entries in order of first use",
     {{Operation::Add, Soft, 5}, {Operation::Add, Hard, 7}, {Operation::Add, Soft, 1}},
     R"({"currencyDatas":[{"Currency":0,"Amount":6},{"Currency":1,"Amount":7}]})",
     3},
    {"spend of zero on a new balance succeeds",
     {{Operation::Spend, Hard, 0, true}},
     R"({"currencyDatas":[{"Currency":1,"Amount":0}]})",
     1},
    {"a sum past the 32-bit range stops at its bound",
     {{Operation::Add, Hard, INT_MAX}, {Operation::Add, Hard, 5}},
     R"({"currencyDatas":[{"Currency":1,"Amount":2147483647}]})",
     2},
};

}  // namespace

class Currencies : public ProgressRecordTest {};

TEST_F(Currencies, EveryChangeStoresTheExactBalancesAndRaisesOneEventPerChange) {
    for (const CurrencyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty record, since a currency left by an earlier case would
        // change both the amounts and the entry order.
        ResetRecord();
        // Declared inside the loop, so it unsubscribes at the end of each case and the next count
        // starts at zero.
        EventRecorder<ECurrencyType> changed(EventBus::CurrencyAmountChanged);
        for (const Operation& op : c.operations) {
            if (op.kind == Operation::Add) {
                CurrencyTypeExtensions::Add(op.currency, op.amount);
            } else {
                EXPECT_EQ(CurrencyTypeExtensions::Spend(op.currency, op.amount), op.expectedResult);
            }
        }
        // Read from the store rather than from the loaded record, so a change that was made only
        // in memory would fail.
        EXPECT_EQ(StoredField("currenciesData"), c.storedCurrencies);
        EXPECT_EQ(changed.Count(), c.events);
    }
}

TEST_F(Currencies, ANewRecordReadsZeroAndKeepsTheNewEntryInMemoryUntilTheNextSave) {
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(Hard), 0);
    EXPECT_FALSE(store->HasKey("Progress")) << "a read alone writes nothing";
    // Any operation that saves the whole record would do here; it carries along the zero entry
    // that the read above created.
    Record().AddPlays();
    EXPECT_EQ(StoredField("currenciesData"), R"({"currencyDatas":[{"Currency":1,"Amount":0}]})");
}

TEST_F(Currencies, AShortSpendChangesNothingRaisesNothingAndWritesNothing) {
    CurrencyTypeExtensions::Add(Hard, 40);
    // The marker replaces the stored text after the first add, so any write by the refused spend
    // would overwrite it. The loaded record is untouched, which is why the balance can still be
    // read as 40.
    MarkStored();
    EventRecorder<ECurrencyType> changed(EventBus::CurrencyAmountChanged);
    EXPECT_FALSE(CurrencyTypeExtensions::Spend(Hard, 41));
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(Hard), 40);
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_FALSE(WrittenSinceMark());
}

TEST_F(Currencies, ListenersSeeTheNewBalanceBeforeTheRecordIsWritten) {
    CurrencyTypeExtensions::Add(Hard, 10);
    MarkStored();
    std::vector<int> seenAmounts;
    std::vector<bool> seenWritten;
    // The handler notes both the balance and whether the marker is gone at the moment of the
    // event. The marker is set only once, so the second event sees the write made by the first
    // change.
    auto token = EventBus::CurrencyAmountChanged.AddListener([&](ECurrencyType currency) {
        EXPECT_EQ(currency, Hard);
        seenAmounts.push_back(CurrencyTypeExtensions::GetAmount(Hard));
        seenWritten.push_back(WrittenSinceMark());
    });
    CurrencyTypeExtensions::Add(Hard, 15);
    EXPECT_TRUE(CurrencyTypeExtensions::Spend(Hard, 20));
    // The handler captures this test's local variables by reference and the bus outlives the test,
    // so it must be removed before they go out of scope.
    EventBus::CurrencyAmountChanged.RemoveListener(token);
    // 10 + 15 = 25 after the add, then 25 - 20 = 5 after the spend.
    EXPECT_EQ(seenAmounts, (std::vector<int>{25, 5}));
    EXPECT_EQ(seenWritten, (std::vector<bool>{false, true})) << "the add was written after its event";
    EXPECT_EQ(StoredField("currenciesData"), R"({"currencyDatas":[{"Currency":1,"Amount":5}]})");
}

TEST_F(Currencies, BalancesAreReadBackOnTheNextRun) {
    CurrencyTypeExtensions::Add(Soft, 3);
    CurrencyTypeExtensions::Add(Hard, 1250);
    // Drops the loaded record and opens the same folder again, so the amounts below must come from
    // the file and not from memory.
    OpenStore();
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(Hard), 1250);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(Soft), 3);
}

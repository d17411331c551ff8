// Talents: node states over a tree whose nodes have several unlockers, the price gate, the order of a
// purchase (record, spend, event), purchases that have nothing to buy, and the summed value per type.

#include "GameAssets/Scripts/Talents/TalentsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Talents/TalentsAlertIndicator.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

namespace Morvent::Talents {
// Readable states in failure messages.
void PrintTo(ETalentState state, std::ostream* out) {
    *out << (state == ETalentState::Purchased ? "Purchased"
             : state == ETalentState::Ready   ? "Ready"
                                              : "Inactive");
}
}  // namespace Morvent::Talents

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Talents::ETalentState;
using Morvent::Talents::ETalentType;
using Morvent::Talents::TalentsManager;
using Morvent::Talents::TalentsParameters;

namespace {

// 1 Health (root); 2 Damage <- 1; 3 Health <- 1; 4 MoneyReward <- 2 or 3; 5 BlockChance <- 4;
// 6 Health without unlockers (reachable only by being bought).
const char* const kTree = R"({
    "nodes": [{"ID": 1, "Talent": 0, "Unlockers": []}, {"ID": 2, "Talent": 1, "Unlockers": [1]},
              {"ID": 3, "Talent": 0, "Unlockers": [1]}, {"ID": 4, "Talent": 4, "Unlockers": [2, 3]},
              {"ID": 5, "Talent": 5, "Unlockers": [4]}, {"ID": 6, "Talent": 0, "Unlockers": []}],
    "talentInfos": [{"Talent": 0, "Price": 100, "Value": 10, "Title": "Toughness"},
                    {"Talent": 1, "Price": 150, "Value": 2, "Title": "Firepower"},
                    {"Talent": 4, "Price": 200, "Value": 0.1, "Title": "Bounty"},
                    {"Talent": 5, "Price": 300, "Value": 0.05, "Title": "Deflection"}]})";

// One-letter names keep the state tables below readable as rows with one column per node.
constexpr ETalentState I = ETalentState::Inactive;
constexpr ETalentState R = ETalentState::Ready;
constexpr ETalentState P = ETalentState::Purchased;

}  // namespace

class TalentsTest : public ProgressRecordTest {
protected:
    void SetUp() override {
        ProgressRecordTest::SetUp();
        // The test tree takes the place of the authored one under its resource path. Both
        // singletons are released after that, so neither keeps working with a tree loaded earlier,
        // and only then is the manager initialised.
        auto tree = std::make_shared<TalentsParameters>();
        // A tree that fails to parse ends SetUp here, before it is put in place.
        ASSERT_TRUE(Engine::FromJsonText(kTree, *tree).ok);
        Engine::Resources::Put(TalentsParameters::ResourcePath(), tree);
        TalentsParameters::ReleaseInstance();
        TalentsManager::ReleaseInstance();
        Talents().Initialize();
    }
    void TearDown() override {
        // Removes the test tree and then drops the singletons that may still hold it, so later
        // tests start from the normal resource.
        Engine::Resources::Put(TalentsParameters::ResourcePath(), nullptr);
        TalentsParameters::ReleaseInstance();
        TalentsManager::ReleaseInstance();
        ProgressRecordTest::TearDown();
    }
    TalentsManager& Talents() { return TalentsManager::Instance(); }
    // Adds the difference to the current balance, which may be negative: going from 900 to 150
    // adds -750. The change goes through the ordinary currency call, so listeners to the balance
    // react to it as well.
    void SetBalance(int amount) { CurrencyTypeExtensions::Add(ECurrencyType::Hard, amount - Balance()); }
    static int Balance() { return CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard); }
    // States of nodes 1 to 6 in order, so the node with a given id is at index id - 1.
    std::vector<ETalentState> States() {
        std::vector<ETalentState> states;
        for (int id = 1; id <= 6; ++id) states.push_back(Talents().GetNodeState(id));
        return states;
    }
};

TEST_F(TalentsTest, NodeStatesFollowTheBoughtNodesAndAnyOneOfTheirUnlockers) {
    struct Row {
        std::vector<int> bought;
        std::vector<ETalentState> states;  // nodes 1..6
    };
    // Node 4 becomes ready through either of its unlockers; it does not need both. Node 6 stays
    // inactive in the rows where it is not bought: an empty unlocker list makes only the root
    // ready.
    const std::vector<Row> rows = {
        {{}, {R, I, I, I, I, I}},           {{1}, {P, R, R, I, I, I}},
        {{1, 2}, {P, P, R, R, I, I}},                                   // 4 by its first unlocker
        {{1, 3}, {P, R, P, R, I, I}},                                   // 4 by its second unlocker
        {{1, 2, 3, 4}, {P, P, P, P, R, I}}, {{5}, {R, I, I, I, P, I}},  // bought whatever its unlockers
        {{6}, {R, I, I, I, I, P}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.bought));
        // Writes the bought list directly, which also allows combinations no purchase could reach,
        // such as node 5 alone. The manager is not told about it, so states have to be worked out
        // from the record on each call.
        Record().TalentsData().purchasedTalents = row.bought;
        EXPECT_EQ(States(), row.states);
    }
}

TEST_F(TalentsTest, ANewRecordHasOnlyTheRootReadyAndNoBonus) {
    EXPECT_EQ(States(), (std::vector<ETalentState>{R, I, I, I, I, I}));
    for (ETalentType type :
         {ETalentType::Health, ETalentType::Damage, ETalentType::StartFragments, ETalentType::FragmentsReward,
          ETalentType::MoneyReward, ETalentType::BlockChance}) {
        // The tree has no info for StartFragments and FragmentsReward; for those the total must be
        // 0 as well, not a failure.
        EXPECT_EQ(Talents().GetTotalValue(type), 0.0f);
    }
    EXPECT_FALSE(Talents().CanPurchaseAnyTalent()) << "no money yet";
}

TEST_F(TalentsTest, OnlyAReadyNodeWhosePriceIsCoveredCanBeBought) {
    Record().TalentsData().purchasedTalents = {1};
    // With node 1 bought, nodes 2 (150) and 3 (100) are both ready, so 149 separates them by price
    // alone, and 150 shows that the exact price is enough.
    SetBalance(149);
    EXPECT_FALSE(Talents().CanPurchase(2)) << "one below the Damage price";
    EXPECT_TRUE(Talents().CanPurchase(3));
    SetBalance(150);
    EXPECT_TRUE(Talents().CanPurchase(2));
    // Far more than any price in the tree, so each refusal below comes from the state of the node
    // and not from the money.
    SetBalance(100000);
    EXPECT_FALSE(Talents().CanPurchase(1)) << "already bought";
    EXPECT_FALSE(Talents().CanPurchase(4)) << "not yet unlocked";
    EXPECT_FALSE(Talents().CanPurchase(6));
    EXPECT_TRUE(Talents().CanPurchaseAnyTalent());
}

TEST_F(TalentsTest, APurchaseRecordsThenSpendsThenRaisesSoListenersSeeTheNewBalanceAndState) {
    SetBalance(250);
    std::vector<std::string> steps;
    // Runs during the spend. It sees the reduced balance (250 - 100 = 150) with node 1 already
    // bought and already stored, which shows that the purchase is recorded before the money is
    // taken.
    auto currencyToken = EventBus::CurrencyAmountChanged.AddListener([&](ECurrencyType) {
        steps.push_back("spent: balance " + std::to_string(Balance()) + ", node 1 " +
                        (Talents().GetNodeState(1) == P ? "bought" : "not bought") +
                        (StoredField("talentsData") == R"({"purchasedTalents":[1]})" ? ", stored" : ""));
    });
    // Runs last, when node 2 has become ready because its unlocker was just bought.
    auto purchaseToken = EventBus::TalentPurchased.AddListener([&] {
        steps.push_back("purchased: balance " + std::to_string(Balance()) + ", node 2 " +
                        (Talents().GetNodeState(2) == R ? "ready" : "not ready"));
    });
    EventRecorder<> purchased(EventBus::TalentPurchased);
    Talents().Purchase(1);
    // Both listeners capture local variables by reference, so they must be gone before the test
    // returns.
    EventBus::CurrencyAmountChanged.RemoveListener(currencyToken);
    EventBus::TalentPurchased.RemoveListener(purchaseToken);

    // The order of the two entries is part of the check: a purchase event raised before the spend
    // would come first and show a balance of 250.
    EXPECT_EQ(steps, (std::vector<std::string>{"spent: balance 150, node 1 bought, stored",
                                               "purchased: balance 150, node 2 ready"}));
    EXPECT_EQ(purchased.Count(), 1);
    EXPECT_EQ(StoredField("talentsData"), R"({"purchasedTalents":[1]})");
    EXPECT_EQ(StoredField("currenciesData"), R"({"currencyDatas":[{"Currency":1,"Amount":150}]})");
}

TEST_F(TalentsTest, APurchaseOfABoughtOrUnknownNodeDoesNothing) {
    SetBalance(1000);
    Talents().Purchase(1);
    // Set after the valid purchase, so the write check below covers only the two purchases that
    // must do nothing.
    MarkStored();
    EventRecorder<> purchased(EventBus::TalentPurchased);
    EventRecorder<ECurrencyType> changed(EventBus::CurrencyAmountChanged);
    Talents().Purchase(1);
    // Unlike the bought node, an unknown id is also reported: the log must hold exactly one error
    // naming it.
    Talents().Purchase(99);
    EXPECT_EQ(purchased.Count(), 0);
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_FALSE(WrittenSinceMark());
    // 1000 less the single price of 100; a second charge would leave 800.
    EXPECT_EQ(Balance(), 900);
    EXPECT_EQ(Record().TalentsData().PurchasedTalents(), std::vector<int>{1});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "node 99"), 1);
}

TEST_F(TalentsTest, TheTotalOfATypeIsItsValueTimesItsBoughtNodes) {
    SetBalance(10000);
    // Going up by id means each node already has a bought unlocker when its turn comes, so all
    // five purchases go through.
    for (int id : {1, 2, 3, 4, 5}) Talents().Purchase(id);
    // Node 6 can never be ready, so it is put into the record by hand and costs nothing. Health
    // then has nodes 1, 3 and 6, giving 3 * 10 = 30.
    Record().TalentsData().purchasedTalents.push_back(6);  // a third Health node
    EXPECT_FLOAT_EQ(Talents().GetTotalValue(ETalentType::Health), 30.0f);
    EXPECT_FLOAT_EQ(Talents().GetTotalValue(ETalentType::Damage), 2.0f);
    EXPECT_FLOAT_EQ(Talents().GetTotalValue(ETalentType::MoneyReward), 0.1f);
    EXPECT_FLOAT_EQ(Talents().GetTotalValue(ETalentType::BlockChance), 0.05f);
    EXPECT_EQ(Talents().GetTotalValue(ETalentType::StartFragments), 0.0f) << "a type with no info";
    // Five purchases add up to 850, leaving 9150; node 6 is not among them.
    EXPECT_EQ(Balance(), 10000 - 100 - 150 - 100 - 200 - 300);
}

TEST_F(TalentsTest, TheAlertMarkFollowsTheBalanceAndEveryPurchase) {
    // Scene objects need a world, which this test makes for itself.
    Engine::World world;
    world.CreateScene("Scenes/Boot", "Boot");
    Engine::SceneObject* object = Engine::SceneObject::Create("TalentsAlert");
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* mark = object->AddComponent<Morvent::DailyQuests::TalentsAlertIndicator>();
    SetField(*mark, "canvasGroup", Engine::Ref<Engine::CanvasGroup>(group));
    // The group is assigned only after the component was added, so switching the mark off and on
    // runs its enabling again with the group in place.
    mark->SetEnabled(false);
    mark->SetEnabled(true);
    EXPECT_EQ(group->Alpha(), 0.0f);
    SetBalance(100);
    EXPECT_EQ(group->Alpha(), 1.0f) << "the root costs 100";
    Talents().Purchase(1);
    EXPECT_EQ(group->Alpha(), 0.0f) << "nothing left is affordable with 0";
    // With the root bought, nodes 2 and 3 are ready, and 150 covers either of them.
    SetBalance(150);
    EXPECT_EQ(group->Alpha(), 1.0f);
    // A purchase whose spend leaves enough for another node keeps the mark on; TalentPurchased re-checks.
    std::vector<float> alphaAtPurchase;
    auto token = EventBus::TalentPurchased.AddListener([&] { alphaAtPurchase.push_back(group->Alpha()); });
    SetBalance(400);
    // Costs 150 of the 400.
    Talents().Purchase(2);
    EventBus::TalentPurchased.RemoveListener(token);
    EXPECT_EQ(group->Alpha(), 1.0f) << "250 left covers node 3 (100)";
    mark->SetEnabled(false);
    // A mark that still listened would go to 0 here, as a balance of 0 covers nothing.
    SetBalance(0);
    EXPECT_EQ(group->Alpha(), 1.0f) << "a disabled mark does not listen";
}

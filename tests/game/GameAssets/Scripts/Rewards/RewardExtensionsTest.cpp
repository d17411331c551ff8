// The reward model: likeness of rewards, merging like rewards into the first of each kind, paying them,
// the widget template per reward kind and the reward widgets' short amounts.

#include "GameAssets/Scripts/Rewards/RewardExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Rewards/RewardContents/RewardContentUI.h"
#include "GameAssets/Scripts/Rewards/RewardContentsConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "engine/ui/Text.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::EventBus;
using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::Rewards::ERewardType;
using Morvent::Rewards::Reward;
using Morvent::Rewards::RewardContentsConfig;
using Morvent::Rewards::RewardExtensions;

namespace {

// Checks rewards first as plain data, then their payout into the player's progress, and last the
// templates and widgets that show them. `Make` and `Money` return a new shared object on each
// call, so comparing pointers tells a reused reward from a copied one. The currency defaults to
// Soft, also for kinds where it has no meaning. Only the payout test needs the progress record
// fixture, because receiving rewards changes currencies and rank points.
std::shared_ptr<Reward> Make(ERewardType type, int amount, ECurrencyType currency = ECurrencyType::Soft) {
    auto reward = std::make_shared<Reward>();
    reward->Type = type;
    reward->Currency = currency;
    reward->Amount = amount;
    return reward;
}

std::shared_ptr<Reward> Money(ECurrencyType currency, int amount) {
    return Make(ERewardType::Currency, amount, currency);
}

}  // namespace

TEST(RewardModel, LikeRewardsShareTheirKindAndForCurrenciesTheirCurrency) {
    // The amount plays no part in likeness: 1 Hard and 9 Hard are alike, while 1 Hard and 1 Soft
    // are not.
    EXPECT_TRUE(Money(ECurrencyType::Hard, 1)->IsSame(*Money(ECurrencyType::Hard, 9)));
    EXPECT_FALSE(Money(ECurrencyType::Hard, 1)->IsSame(*Money(ECurrencyType::Soft, 1)));
    // The first crown carries Hard and the second the default Soft, yet they count as alike.
    EXPECT_TRUE(Make(ERewardType::Crown, 1, ECurrencyType::Hard)->IsSame(*Make(ERewardType::Crown, 2)))
        << "the currency field does not matter for crowns";
    EXPECT_FALSE(Make(ERewardType::Crown, 1)->IsSame(*Make(ERewardType::BattlePassExperience, 1)));
    // Both rewards hold the amount 1, so `HasAmount` does not merely test the number: it answers
    // true for the currency and false for the crown.
    EXPECT_TRUE(Money(ECurrencyType::Hard, 1)->HasAmount());
    EXPECT_FALSE(Make(ERewardType::Crown, 1)->HasAmount());
    const std::shared_ptr<Reward> original = Money(ECurrencyType::Hard, 4);
    const std::shared_ptr<Reward> copy = original->Clone();
    // Comparing shared pointers compares addresses, so this shows a separate object; the next two
    // checks show that its content is the same.
    EXPECT_NE(copy, original);
    EXPECT_TRUE(copy->IsSame(*original));
    EXPECT_EQ(copy->Amount, 4);
}

TEST(RewardModel, ConvertingMergesLikeRewardsIntoTheFirstOfEachKindInOrderOfFirstOccurrence) {
    // Hard 5, Crown 3, Hard 2, Soft 1 become Hard 7, Crown 3, Soft 1. The second Hard is added to
    // the first and gets no entry of its own, so Soft moves up from input position 3 to result
    // position 2.
    const std::vector<std::shared_ptr<Reward>> input = {
        Money(ECurrencyType::Hard, 5), Make(ERewardType::Crown, 3), Money(ECurrencyType::Hard, 2),
        Money(ECurrencyType::Soft, 1)};
    const std::vector<std::shared_ptr<Reward>> merged = RewardExtensions::ConvertRewards(input);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0], input[0]) << "the input objects themselves";
    EXPECT_EQ(merged[1], input[1]);
    EXPECT_EQ(merged[2], input[3]);
    EXPECT_EQ(merged[0]->Amount, 7);
    // Merging writes into the caller's objects, although the vector is const. Converting the same
    // input again would add the untouched 2 once more and give 9, so a list that is still needed
    // with its old amounts has to be cloned first.
    EXPECT_EQ(input[0]->Amount, 7) << "the first Hard reward of the input holds the sum";
    EXPECT_EQ(input[2]->Amount, 2);
    EXPECT_EQ(merged[1]->Amount, 3);
    EXPECT_EQ(merged[2]->Amount, 1);
    EXPECT_TRUE(RewardExtensions::ConvertRewards({}).empty());
}

class RewardPayout : public ProgressRecordTest {
protected:
    // The crown payout goes through the rank manager singleton, so it is released here, before the
    // base takes its part down, and no instance is left for the next test.
    void TearDown() override {
        Morvent::Ranks::RanksManager::ReleaseInstance();
        ProgressRecordTest::TearDown();
    }
};

TEST_F(RewardPayout, CurrencyRewardsPayTheirCurrencyCrownsAddRankPointsAndBattlePassDoesNothing) {
    EventRecorder<ECurrencyType> changed(EventBus::CurrencyAmountChanged);
    // The null entry is skipped without ending the payout: the Soft reward behind it is still
    // paid.
    RewardExtensions::Receive({Money(ECurrencyType::Hard, 40), Make(ERewardType::Crown, 25), nullptr,
                               Money(ECurrencyType::Soft, 3)});
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 40);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 3);
    EXPECT_EQ(Morvent::Ranks::RanksManager::Instance().PlayerPoints(), 25);
    // Four entries give two events, one for Hard and one for Soft. The crowns and the null entry
    // raise none.
    EXPECT_EQ(changed.Count(), 2);

    // Sets the point from which writes are counted; without it the payouts above would count as
    // writes of the battle pass reward.
    MarkStored();
    RewardExtensions::Receive(*Make(ERewardType::BattlePassExperience, 500));
    EXPECT_FALSE(WrittenSinceMark());
    EXPECT_EQ(changed.Count(), 2);
}

TEST(RewardContents, TheWidgetTemplateIsThatOfTheFirstPairOfTheRewardsKindAndCurrency) {
    Engine::LogCapture log;
    std::string error;
    const auto hardTile =
        Engine::ObjectTemplate::FromNode(Engine::JsonParse(R"({"name": "Hard"})").value, "hard", error);
    const auto crownTile =
        Engine::ObjectTemplate::FromNode(Engine::JsonParse(R"({"name": "Crown"})").value, "crown", error);
    ASSERT_TRUE(hardTile && crownTile) << error;
    Engine::Resources::Put("Templates/RewardsTest/Hard", hardTile);
    Engine::Resources::Put("Templates/RewardsTest/Crown", crownTile);
    RewardContentsConfig config;
    // The third pair repeats the kind and currency of the first with a path that holds nothing.
    // The lookup takes the first match, so the order of the list decides and the absent template
    // does no harm here.
    ASSERT_TRUE(Engine::FromJsonText(R"({"rewardsPairs": [
        {"rewardType": 0, "currency": 1, "rewardContentUI": "Templates/RewardsTest/Hard"},
        {"rewardType": 2, "currency": 1, "rewardContentUI": "Templates/RewardsTest/Crown"},
        {"rewardType": 0, "currency": 1, "rewardContentUI": "Templates/RewardsTest/Absent"}]})",
                                     config)
                    .ok);
    EXPECT_EQ(config.GetRewardContentUI(*Money(ECurrencyType::Hard, 1)), hardTile);
    // The crown pair names currency 1, which is Hard in the pair above, yet a Soft crown finds it:
    // the lookup, like `IsSame`, ignores the currency of crowns.
    EXPECT_EQ(config.GetRewardContentUI(*Make(ERewardType::Crown, 1, ECurrencyType::Soft)), crownTile);
    // There is no falling back to another currency of the same kind: without a Soft pair the
    // result is null.
    EXPECT_EQ(config.GetRewardContentUI(*Money(ECurrencyType::Soft, 1)), nullptr);
    EXPECT_EQ(config.GetRewardContentUI(*Make(ERewardType::BattlePassExperience, 1)), nullptr);
    // Putting null under a path withdraws its template, so that tests run later in the same
    // process do not find it.
    Engine::Resources::Put("Templates/RewardsTest/Hard", nullptr);
    Engine::Resources::Put("Templates/RewardsTest/Crown", nullptr);
}

TEST(RewardContents, RewardWidgetsWriteTheAmountInShortForm) {
    Engine::LogCapture log;
    Engine::World world;
    world.CreateScene("Scenes/Boot", "Boot");
    Engine::SceneObject* tile = Engine::SceneObject::Create("Tile");
    auto* label = tile->AddComponent<Engine::Text>();
    auto* currency = tile->AddComponent<Morvent::Rewards::CurrencyRewardContentUI>();
    auto* crown = tile->AddComponent<Morvent::Rewards::CrownRewardContentUI>();
    currency->valueText = label;
    currency->SetReward(*Money(ECurrencyType::Hard, 1150));
    // 1150 is divided by 1000 and written as 1.15, with the K set at a smaller size through
    // markup. The 12 below is small enough to be written plain.
    EXPECT_EQ(label->GetText(), "1.15<size=85%>K</size>");
    // The crown widget has no label yet. It logs one error and survives, so it can be wired and
    // given its reward again, and then it overwrites the text in the label that both widgets
    // share.
    crown->SetReward(*Make(ERewardType::Crown, 12));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no valueText"), 1) << "an unwired label is reported";
    crown->valueText = label;
    crown->SetReward(*Make(ERewardType::Crown, 12));
    EXPECT_EQ(label->GetText(), "12");
}

// The authored card content: the bank holds every kind once with a sane price and strength, and the
// cards configuration keeps the limits the service relies on (prices for every unlock, an unlock order
// without repeats or initial cards, a first offer that fits the result places).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/Global.h"
#include "engine/log/Log.h"

using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::CardID;
using Morvent::Cards::ECardType;

namespace {

// The list is compared with IsEnabled() in both directions: a kind named here must be disabled,
// and a kind left out must be enabled. Giving one of these an effect therefore means removing it
// here and enabling its card in the same change.
const std::set<ECardType> kWithoutEffect = {ECardType::BulletSlowdown, ECardType::CombatRobot,
                                            ECardType::DoubleJump, ECardType::KnifeFight, ECardType::Scout};

// Reduces the references to their distinct id numbers. Repeats collapse, so comparing sizes
// reveals them: ids 13, 8, 13 give the set {8, 13}, two entries against three. The authored order
// is lost, so the result suits membership checks and not checks of sequence.
std::set<int> IdsOf(const std::vector<CardID>& ids) {
    std::set<int> set;
    for (const CardID& id : ids) set.insert(id.ID());
    return set;
}

}  // namespace

TEST(CardsContent, TheBankHoldsEveryKindOnceWithPricesFromOneToFiveStars) {
    // The capture has to be open before the bank is fetched, so that errors logged by a load
    // during that call are counted.
    Engine::LogCapture log;
    const auto* bank = Global::CardsBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    ASSERT_EQ(bank->Items().size(), 25u);
    std::set<int> kinds;
    for (const CardConfig& card : bank->Items()) {
        SCOPED_TRACE(card.Title());
        kinds.insert(static_cast<int>(card.Type()));
        EXPECT_FALSE(card.Title().empty());
        EXPECT_FALSE(card.Description().empty());
        EXPECT_TRUE(card.Icon().IsSet());
        EXPECT_GE(card.Shards(), 1);
        EXPECT_LE(card.Shards(), 5);
        // The kinds without effect exist but are never offered or sold.
        EXPECT_EQ(card.IsEnabled(), kWithoutEffect.count(card.Type()) == 0);
    }
    // The three checks work together: 25 distinct values whose smallest is 0 and largest is 24
    // leave no gap, so each kind number from 0 to 24 occurs exactly once among the 25 cards.
    EXPECT_EQ(kinds.size(), 25u);
    EXPECT_EQ(*kinds.begin(), 0);
    EXPECT_EQ(*kinds.rbegin(), 24);
}

TEST(CardsContent, StrengthsAndDurationsAreUsableByTheEffects) {
    const auto* bank = Global::CardsBank();
    ASSERT_NE(bank, nullptr);
    for (const CardConfig& card : bank->Items()) {
        SCOPED_TRACE(card.Title());
        switch (card.Type()) {
            case ECardType::Berserk:
            case ECardType::IceBullets:
                EXPECT_GT(card.Value(), 0.0f);
                EXPECT_GT(card.Duration(), 0.0f);
                break;
            case ECardType::Regeneration:
            case ECardType::FreeFragments:
                EXPECT_GT(card.Value(), 0.0f);
                // Half a second is the lowest duration accepted for these two kinds: 0.5 passes
                // and 0.4 fails, while the kinds above need just more than zero.
                EXPECT_GE(card.Duration(), 0.5f);
                break;
            case ECardType::Shackles:
            case ECardType::Speed:
            case ECardType::BigHeads:
            case ECardType::SmallHeads:
            case ECardType::QuickHands:
            case ECardType::Endurance:
            case ECardType::Money:
            case ECardType::Investments:
            case ECardType::MoreAmmo:
            case ECardType::HealthyJumps:
            case ECardType::Damage:
            case ECardType::ExplosiveBullets:
            case ECardType::Vampirism:
                // For these kinds the strength alone is checked; a duration of zero passes.
                EXPECT_GT(card.Value(), 0.0f);
                break;
            default:
                // The five kinds without effect end up here, as does any kind not listed above. A
                // new kind passes unchecked until it gets a case of its own.
                break;
        }
    }
}

TEST(CardsContent, TheConfigurationPricesEveryUnlockAndOrdersOnlyLockableCards) {
    Engine::LogCapture log;
    const auto* parameters = Global::CardsParameters();
    const auto* bank = Global::CardsBank();
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(bank, nullptr);
    EXPECT_GE(parameters->MaxCards(), 1);

    const std::set<int> initial = IdsOf(parameters->InitialCardIds());
    std::set<int> lockable;
    int unlockedEnabled = 0;
    for (const CardConfig& card : bank->Items()) {
        // Disabled cards go into neither group. A disabled card among the initial ones does not
        // help to fill an offer, and one in the unlock order fails the membership check further
        // down.
        if (!card.IsEnabled()) continue;
        if (initial.count(card.ID()) != 0) {
            ++unlockedEnabled;
        } else {
            lockable.insert(card.ID());
        }
    }
    // Each lockable card needs a price of its own, so 14 lockable cards need at least 14 prices.
    // With fewer, the service would charge the last price repeatedly and log an error.
    EXPECT_GE(parameters->UnlockPrices().size(), lockable.size());
    // Equal neighbours count as sorted: 100, 100, 150 passes, while 150, 100 fails. An unlock may
    // cost the same as the one before but not less.
    EXPECT_TRUE(std::is_sorted(parameters->UnlockPrices().begin(), parameters->UnlockPrices().end()));
    // With nothing unlocked yet, the initial cards alone must be able to fill an offer of the full
    // size.
    EXPECT_GE(unlockedEnabled, parameters->MaxCards());

    const std::vector<CardID>& order = parameters->UnlockOrderIds();
    const std::set<int> ordered = IdsOf(order);
    EXPECT_EQ(ordered.size(), order.size()) << "unlockOrder repeats a card";
    // An id fails here if it belongs to an initial card, a disabled card or no card in the bank.
    for (int id : ordered) EXPECT_EQ(lockable.count(id), 1u) << "unlockOrder holds card " << id;

    EXPECT_LE(parameters->FirstTryCardIds().size(), static_cast<std::size_t>(parameters->MaxCards()));
    for (int id : IdsOf(parameters->FirstTryCardIds())) {
        // Stops the test on an unknown id, because the next line dereferences the result.
        ASSERT_NE(bank->GetItem(id), nullptr);
        EXPECT_TRUE(bank->GetItem(id)->IsEnabled());
    }
    // Every listed id resolves (nothing is logged as missing).
    EXPECT_EQ(parameters->InitialCards().size(), parameters->InitialCardIds().size());
    EXPECT_EQ(parameters->UnlockOrder().size(), order.size());
    EXPECT_EQ(parameters->FirstTryCards().size(), parameters->FirstTryCardIds().size());
    // Counted last, so that errors from resolving the three lists above are included.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

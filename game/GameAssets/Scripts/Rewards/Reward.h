#pragma once
// One reward of the general reward model: its kind, the currency for currency rewards, and the amount.
// Nothing in the game creates, pays or shows rewards yet; match and rank rewards are paid directly.

#include <cstdint>
#include <memory>

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/Rewards/ERewardType.h"

namespace Morvent::Rewards {

struct Reward {
    // True exactly for currency rewards.
    bool HasAmount() const { return Type == ERewardType::Currency; }
    std::shared_ptr<Reward> Clone() const { return std::make_shared<Reward>(*this); }
    // The same kind and, for currency rewards, the same currency.
    bool IsSame(const Reward& other) const {
        return Type == other.Type && (Type != ERewardType::Currency || Currency == other.Currency);
    }

    template <class V>
    void Fields(V& v) {
        v("Type", Type);
        v("Currency", Currency);
        v("Amount", Amount);
    }

    ERewardType Type = ERewardType::Currency;
    Economy::ECurrencyType Currency = Economy::ECurrencyType::Soft;  // currency rewards only
    std::int32_t Amount = 0;
};

}  // namespace Morvent::Rewards

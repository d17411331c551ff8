#pragma once
// The kinds of talent bonus. A type's total (TalentsManager::GetTotalValue) is a flat amount for Health,
// Damage and StartFragments, a fraction (0.1 = +10 %) for the two reward types, and a probability for
// BlockChance. Stored as the integer value.

#include <cstdint>

namespace Morvent::Talents {

enum class ETalentType : std::int32_t {
    Health = 0,           // added to the starting health of every body, bots of both teams included
    Damage = 1,           // added to the damage of every hit whose source is the player
    StartFragments = 2,   // added to the player's initial fragments of each match
    FragmentsReward = 3,  // the player's fragment income x (1 + total)
    MoneyReward = 4,      // the player's money income x (1 + total)
    BlockChance = 5,      // chance that a hit on the player is dropped
};

}  // namespace Morvent::Talents

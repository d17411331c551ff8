/*
 * Pairs each tutorial type with the test that lets it start. The constructors only hand their type
 * to the base, which does the listening and raises ConditionsMet with that type, so a class here
 * adds just its AreConditionsMet. The base calls that test when a main menu shows, not during
 * construction.
 */
#pragma once
// The four start-condition watchers:
//
// | watcher                                | condition                                                |
// |----------------------------------------|----------------------------------------------------------|
// | StartMatchTutorialStartConditions      | always                                                   |
// | UnlockCardTutorialStartConditions      | CardsManager::CanUnlockCard (a card left, price covered) |
// | PurchaseTalentTutorialStartConditions  | the player's rank number is above 1                      |
// | PurchaseWeaponTutorialStartConditions  | the player's rank number is above 2                      |

#include "GameAssets/Scripts/Tutorials/TutorialStartConditionsBase.h"

namespace Morvent::Tutorials {

// Raises ConditionsMet at each main-menu show for as long as it listens, since its test cannot
// fail.
class StartMatchTutorialStartConditions final : public TutorialStartConditionsBase {
public:
    StartMatchTutorialStartConditions() : TutorialStartConditionsBase(ETutorialType::StartMatch) {}
    bool AreConditionsMet() const override { return true; }
};

class UnlockCardTutorialStartConditions final : public TutorialStartConditionsBase {
public:
    UnlockCardTutorialStartConditions() : TutorialStartConditionsBase(ETutorialType::UnlockCard) {}
    bool AreConditionsMet() const override;
};

class PurchaseTalentTutorialStartConditions final : public TutorialStartConditionsBase {
public:
    // Exclusive bound: the first rank that passes is 2.
    static constexpr int kAboveRank = 1;
    PurchaseTalentTutorialStartConditions() : TutorialStartConditionsBase(ETutorialType::PurchaseTalent) {}
    bool AreConditionsMet() const override;
};

class PurchaseWeaponTutorialStartConditions final : public TutorialStartConditionsBase {
public:
    // One higher than the talent bound, so at rank 2 only the talent condition holds, while at
    // rank 3 both do.
    static constexpr int kAboveRank = 2;
    PurchaseWeaponTutorialStartConditions() : TutorialStartConditionsBase(ETutorialType::PurchaseWeapon) {}
    bool AreConditionsMet() const override;
};

}  // namespace Morvent::Tutorials

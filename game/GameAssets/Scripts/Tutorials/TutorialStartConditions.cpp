/*
 * Tests whether a tutorial may start by asking the managers afresh on each call. Nothing is
 * cached, so the answer follows the player's points and cards at that moment.
 */
#include "GameAssets/Scripts/Tutorials/TutorialStartConditions.h"

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"

namespace Morvent::Tutorials {

namespace {

// The 1-based number of the rank of the player's current points.
int PlayerRankNumber() {
    Ranks::RanksManager& ranks = Global::RanksManager();
    int number = 0;
    bool isMax = false;
    // Fills number and isMax by reference; only number is used.
    ranks.GetRank(ranks.PlayerPoints(), number, isMax);
    return number;
}

}  // namespace

bool UnlockCardTutorialStartConditions::AreConditionsMet() const {
    return Global::CardsManager().CanUnlockCard();
}

bool PurchaseTalentTutorialStartConditions::AreConditionsMet() const {
    // Strict comparison: rank 1 fails, rank 2 passes.
    return PlayerRankNumber() > kAboveRank;
}

bool PurchaseWeaponTutorialStartConditions::AreConditionsMet() const {
    // Rank 2 fails, rank 3 passes.
    return PlayerRankNumber() > kAboveRank;
}

}  // namespace Morvent::Tutorials

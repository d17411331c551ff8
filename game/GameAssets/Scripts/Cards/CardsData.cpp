/*
 * Searches and extends the list of saved unlocks, which takes any id it is given without checking
 * for duplicates.
 */
#include "GameAssets/Scripts/Cards/CardsData.h"

#include <algorithm>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Cards {

bool CardsData::IsCardUnlocked(int id) const {
    return std::find(unlockedCards.begin(), unlockedCards.end(), id) != unlockedCards.end();
}

void CardsData::UnlockCard(int id) {
    unlockedCards.push_back(id);
    ++unlockedCardsAmount;
    // Saved last, so the record holds both the new id and the raised count.
    Global::SavesManager().Save();
}

}  // namespace Morvent::Cards

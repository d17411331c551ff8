/*
 * Keeps the bought ids as a plain list, searched linearly; PurchaseTalent makes no duplicate test,
 * so a caller must ask IsTalentPurchased first.
 */
#include "GameAssets/Scripts/Talents/TalentsData.h"

#include <algorithm>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Talents {

void TalentsData::PurchaseTalent(int talentID) {
    purchasedTalents.push_back(talentID);
    Global::SavesManager().Save();
}

bool TalentsData::IsTalentPurchased(int talentID) const {
    return std::find(purchasedTalents.begin(), purchasedTalents.end(), talentID) != purchasedTalents.end();
}

}  // namespace Morvent::Talents

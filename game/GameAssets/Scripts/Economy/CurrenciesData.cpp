/*
 * Hands the save to SavesManager; Add and Spend call it last, after raising their event.
 */
#include "GameAssets/Scripts/Economy/CurrenciesData.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Economy::CurrenciesDetail {

void SaveProgress() {
    Global::SavesManager().Save();
}

}  // namespace Morvent::Economy::CurrenciesDetail

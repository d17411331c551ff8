/*
 * Resolves the map's excluded card ids to card configs, anew on each call, passing a label that
 * names the map.
 */
#include "GameAssets/Scripts/Maps/MapConfig.h"

namespace Morvent::Maps {

std::vector<const Cards::CardConfig*> MapConfig::ExcludedCards() const {
    return Cards::ResolveCards(excludedCards, "Map \"" + title + "\" excludedCards");
}

}  // namespace Morvent::Maps

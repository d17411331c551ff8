#pragma once
// One map of the rotation, written inline in "Parameters/MapsParameters". Maps are compared by identity:
// a map is the MapsParameters asset's own entry, and the current map (GameController::CurrentMap) points
// at it.

#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/render/Sprite.h"

namespace Morvent::Maps {

struct MapConfig {
    // Shown on the loading screen of a map launch.
    const std::string& Title() const { return title; }
    // The loading screen's background picture on a map launch (empty when absent from the build).
    const AssetByPath<Engine::Sprite>& Preview() const { return preview; }
    // Resource path of the map scene ("Scenes/Maps/Depot").
    const std::string& Scene() const { return scene; }
    // Cards never offered on this map (ids the bank lacks are left out, logged).
    std::vector<const Cards::CardConfig*> ExcludedCards() const;
    const std::vector<Cards::CardID>& ExcludedCardIds() const { return excludedCards; }

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("preview", preview);
        v("scene", scene);
        v("excludedCards", excludedCards);
    }

    // Authored (in this order).
    std::string title;
    AssetByPath<Engine::Sprite> preview;
    std::string scene;
    std::vector<Cards::CardID> excludedCards;  // empty by default
};

}  // namespace Morvent::Maps

#pragma once
// An older level record: title, previews, spawn point names, timer and opening hours, description, scene
// and loading picture. Nothing in the game reads it; matches use the maps configuration (MapConfig).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace Morvent::Levels {

class LevelConfig : public Engine::Asset {
public:
    const std::string& Title() const { return title; }
    const AssetByPath<Engine::Sprite>& SelectedPreview() const { return selectedPreview; }
    const AssetByPath<Engine::Sprite>& Preview() const { return preview; }
    const AssetByPath<Engine::Sprite>& LockedPreview() const { return lockedPreview; }
    const std::vector<std::string>& PlayerSpawnPoints() const { return playerSpawnPoints; }
    bool IsInDevelopment() const { return isInDevelopment; }
    bool IsHasTimer() const { return isHasTimer; }
    std::int32_t HoursToOpen() const { return hoursToOpen; }
    const std::string& Description() const { return description; }
    const std::string& Scene() const { return scene; }
    const AssetByPath<Engine::Sprite>& LoadingSprite() const { return loadingSprite; }
    const std::string& TutorialDescription() const { return tutorialDescription; }

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("selectedPreview", selectedPreview);
        v("preview", preview);
        v("lockedPreview", lockedPreview);
        v("playerSpawnPoints", playerSpawnPoints);
        v("enemySpawnPoints", enemySpawnPoints);
        v("isInDevelopment", isInDevelopment);
        v("isHasTimer", isHasTimer);
        v("hoursToOpen", hoursToOpen);
        v("description", description);
        v("scene", scene);
        v("loadingSprite", loadingSprite);
        v("tutorialDescription", tutorialDescription);
    }

private:
    // Authored (in this order).
    std::string title;
    AssetByPath<Engine::Sprite> selectedPreview;
    AssetByPath<Engine::Sprite> preview;
    AssetByPath<Engine::Sprite> lockedPreview;
    std::vector<std::string> playerSpawnPoints;  // spawn point names
    std::vector<std::string> enemySpawnPoints;   // spawn point names; no property
    bool isInDevelopment = false;
    bool isHasTimer = false;
    std::int32_t hoursToOpen = 0;
    std::string description;
    std::string scene;  // resource path of the scene
    AssetByPath<Engine::Sprite> loadingSprite;
    std::string tutorialDescription;
};

}  // namespace Morvent::Levels

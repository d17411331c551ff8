#pragma once
// The scene flow of the game: a scene-resident service of the boot scene that loads the main-menu scene
// at start-up and after every match, launches map scenes and remembers the map launched last.
//
// - At creation it subscribes to EventBus::GameInitialized; the handler unsubscribes itself and loads the
//   main menu (FromGame false), so start-up is handled once.
// - LoadMainMenu(fromGame): switches to mainScene behind the default loading screen; once the scene is
//   loaded it shows MainMenuScreenUI with FromGame = fromGame and starts the menu music.
// - LaunchMap(map): remembers the map, hides the menu screens, and switches to the map's scene behind a
//   loading screen showing the map's title and preview; once loaded it shows the gameplay screen and
//   starts the gameplay music. It returns as soon as the loading screen was requested, long before the
//   map is loaded.
// - A main menu that cannot be loaded stops the game (Startup::FailAndQuit) with the message; a map that
//   cannot be loaded raises MatchLeaved and loads the main menu again.
// - currentMap keeps the last launched map across returns to the menu; nullptr before the first launch.

#include <string>

#include "GameAssets/Scripts/Common/StaticComponent.h"
#include "GameAssets/Scripts/Maps/MapConfig.h"
#include "GameAssets/Scripts/SceneManagement/SceneLoadingOptions.h"

namespace Morvent {

class GameController : public StaticComponent<GameController> {
public:
    GameController() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("mainScene", mainScene);
    }

    void LoadMainMenu(bool fromGame);
    void LaunchMap(const Maps::MapConfig& map);
    // Forwards to SceneLoader::LoadScene (no caller in the game).
    void LoadScene(const std::string& scene, SceneManagement::SceneLoadingOptions options);

    // The map launched last (an entry of the maps configuration), or nullptr before the first launch.
    const Maps::MapConfig* CurrentMap() const { return currentMap; }
    const std::string& MainScene() const { return mainScene; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnGameInitialized();

    // Authored in the boot scene: the main-menu scene's resource path.
    std::string mainScene;

    // Runtime.
    const Maps::MapConfig* currentMap = nullptr;
};

}  // namespace Morvent

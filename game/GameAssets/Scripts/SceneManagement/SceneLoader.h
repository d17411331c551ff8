#pragma once
// Switches the content scene (scene index 1, beside the boot scene) behind the loading screen:
//
//   1. Shows LoadingScreenUI with the options' parameters. A loading screen that is present and not
//      hiding is reused at once (its title and picture stay as they are, even while it still appears);
//      otherwise a new one is created and the switch goes on when it has shown.
//   2. Runs LoadingScreenShown, then starts the load routine on the boot scene's RoutinesHolder, so it
//      survives the unload of the old content scene.
//   3. Load routine: unloads the scene at index 1 when more than one scene is loaded and waits for it;
//      starts releasing assets nothing holds (without waiting); loads the new scene additively and waits;
//      makes scene index 1 the active scene; runs SceneLoaded; hides the loading screen with
//      LoadingScreenHidden as its callback (which runs at once when no loading screen is left).
//
// Music changes belong in SceneLoaded, while the loading screen still covers the display. A switch that
// cannot be made (no UIController, a loading screen that cannot be shown, no RoutinesHolder, a scene path
// that loads nothing) runs LoadFailed with a message naming the fault instead of SceneLoaded, and leaves
// the loading screen as it is; without LoadFailed the fault is logged and the loading screen hides.
// Callers never request overlapping switches; the switcher does not guard them.

#include <optional>
#include <string>

#include "GameAssets/Scripts/SceneManagement/SceneLoadingOptions.h"
#include "engine/core/Routine.h"

namespace Morvent::SceneManagement {

class SceneLoader {
public:
    SceneLoader() = delete;

    // `scene` is a scene's resource path ("Scenes/MainMenu"). Empty options: no callbacks and no
    // parameters (the loading screen's default look).
    static void LoadScene(const std::string& scene,
                          std::optional<SceneLoadingOptions> options = std::nullopt);

private:
    static void Fail(const std::optional<SceneLoadingOptions>& options, const std::string& message);
    static Engine::Routine StartLoadingScene(std::string scene, std::optional<SceneLoadingOptions> options);
    static Engine::Routine UnloadCurrentScene();
};

}  // namespace Morvent::SceneManagement

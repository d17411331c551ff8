/*
 * Replaces the scene at index 1 behind a loading screen, as a chain of asynchronous steps.
 * LoadScene shows the screen with a closure that starts StartLoadingScene on the holder; that
 * coroutine waits for UnloadCurrentScene, loads and activates the new scene, then hides the
 * screen. Faults found at any of these steps go to Fail.
 */
#include "GameAssets/Scripts/SceneManagement/SceneLoader.h"

#include <utility>

#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scenes/AsyncOperation.h"
#include "engine/scenes/SceneManager.h"

namespace Morvent::SceneManagement {

using UI::Screens::LoadingScreenUI;

void SceneLoader::LoadScene(const std::string& scene, std::optional<SceneLoadingOptions> options) {
    UI::UIController* ui = UI::UIController::Instance();
    if (!ui) {
        Fail(options, "Cannot load '" + scene + "': no UIController is loaded (the boot scene holds it).");
        return;
    }
    UI::ScreenParametersPtr parameters;
    if (options) parameters = options->Parameters;
    // The closure copies scene and options because it may run after LoadScene has returned, when
    // the caller's string may be gone.
    const LoadingScreenUI* loading = ui->ShowScreen<LoadingScreenUI>(std::move(parameters), [scene, options] {
        if (options && options->LoadingScreenShown) options->LoadingScreenShown();
        RoutinesHolder* holder = RoutinesHolder::Instance();
        if (!holder) {
            Fail(options,
                 "Cannot load '" + scene + "': no RoutinesHolder is loaded (the boot scene holds it).");
            return;
        }
        Engine::StartRoutine(holder, StartLoadingScene(scene, options));
    });
    // Only a screen that could not be shown is reported here; later faults are reported from the
    // closure or the coroutine.
    if (!loading) {
        Fail(options, "Cannot load '" + scene + "': the loading screen '" +
                          UI::UIController::TemplatePath<LoadingScreenUI>() +
                          "' cannot be shown (the error before this one names the fault).");
    }
}

void SceneLoader::Fail(const std::optional<SceneLoadingOptions>& options, const std::string& message) {
    // LoadFailed takes over completely: nothing is logged, and LoadingScreenHidden is not run from
    // here.
    if (options && options->LoadFailed) {
        options->LoadFailed(message);
        return;
    }
    Engine::Log::Error(message);
    std::function<void()> hidden = options ? options->LoadingScreenHidden : std::function<void()>();
    if (UI::UIController* ui = UI::UIController::Instance()) {
        ui->HideScreen<LoadingScreenUI>(std::move(hidden));
    } else if (hidden) {
        // With no UIController there is nothing to hide, so the callback runs directly and a
        // caller that continues from it is not left waiting.
        hidden();
    }
}

// Parameters are taken by value so that the coroutine's frame owns them across the waits,
// independent of the closure that started it.
Engine::Routine SceneLoader::StartLoadingScene(std::string scene,
                                               std::optional<SceneLoadingOptions> options) {
    // Must finish before the load. With the boot scene at 0 and old content at 1, the unload
    // leaves one scene, and the additive load then puts the new one at index 1, where the code
    // below looks for it.
    co_await UnloadCurrentScene();
    Engine::AsyncOperation load = Engine::SceneManager::LoadAdditiveAsync(scene);
    co_await load;
    Engine::World& world = Engine::World::Get();
    // The count is checked as well because GetScene(1) below needs a second scene.
    if (!load.Succeeded() || world.SceneCount() < 2) {
        Fail(options, "The scene '" + scene + "' did not load (the error before this one names the fault).");
        co_return;
    }
    world.SetActiveScene(world.GetScene(1));
    if (options && options->SceneLoaded) options->SceneLoaded();
    std::function<void()> hidden = options ? options->LoadingScreenHidden : std::function<void()>();
    if (UI::UIController* ui = UI::UIController::Instance()) {
        ui->HideScreen<LoadingScreenUI>(std::move(hidden));
    } else if (hidden) {
        hidden();
    }
}

Engine::Routine SceneLoader::UnloadCurrentScene() {
    Engine::World& world = Engine::World::Get();
    if (world.SceneCount() > 1) {
        Engine::AsyncOperation unload = Engine::SceneManager::UnloadAsync(world.GetScene(1));
        co_await unload;
    }
    // Follows the awaited unload, so assets held only by the old scene are already unreferenced.
    // The release itself is not awaited, and loading may begin while it runs.
    Engine::SceneManager::ReleaseUnreferencedAssetsAsync();
}

}  // namespace Morvent::SceneManagement

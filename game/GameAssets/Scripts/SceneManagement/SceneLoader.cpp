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
        Engine::Log::Error("Cannot load '" + scene +
                           "': no UIController is loaded (the boot scene holds it).");
        return;
    }
    UI::ScreenParametersPtr parameters;
    if (options) parameters = options->Parameters;
    ui->ShowScreen<LoadingScreenUI>(std::move(parameters), [scene, options] {
        if (options && options->LoadingScreenShown) options->LoadingScreenShown();
        RoutinesHolder* holder = RoutinesHolder::Instance();
        if (!holder) {
            Engine::Log::Error("Cannot load '" + scene +
                               "': no RoutinesHolder is loaded (the boot scene holds it).");
            return;
        }
        Engine::StartRoutine(holder, StartLoadingScene(scene, options));
    });
}

Engine::Routine SceneLoader::StartLoadingScene(std::string scene,
                                               std::optional<SceneLoadingOptions> options) {
    co_await UnloadCurrentScene();
    Engine::AsyncOperation load = Engine::SceneManager::LoadAdditiveAsync(scene);
    co_await load;
    Engine::World& world = Engine::World::Get();
    if (load.Succeeded() && world.SceneCount() > 1) {
        world.SetActiveScene(world.GetScene(1));
        if (options && options->SceneLoaded) options->SceneLoaded();
    } else {
        Engine::Log::Error("The scene '" + scene +
                           "' did not load: the loading screen hides over no content scene.");
    }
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
    Engine::SceneManager::ReleaseUnreferencedAssetsAsync();
}

}  // namespace Morvent::SceneManagement

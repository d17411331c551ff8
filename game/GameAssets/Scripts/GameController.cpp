/*
 * Both scene switches work the same way: fill a SceneLoadingOptions with a SceneLoaded and a
 * LoadFailed callback, move it into SceneLoader and return. Showing the target screen and starting
 * its music happen in SceneLoaded, so they wait until the scene is there. The callbacks outlive
 * the call that made them, so they capture values or a checked reference and look up the UI and
 * audio services when they run. The failure paths differ: a failed map falls back to LoadMainMenu,
 * while a failed menu quits, which keeps the two from retrying each other forever.
 */
#include "GameAssets/Scripts/GameController.h"

#include <memory>
#include <utility>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/SceneManagement/SceneLoader.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::GameController)

namespace Morvent {

using SceneManagement::SceneLoader;
using SceneManagement::SceneLoadingOptions;
using UI::Screens::LoadingScreenUI;
using UI::Screens::MainMenuScreenUI;

void GameController::OnCreate() {
    StaticComponent<GameController>::OnCreate();
    EventBus::GameInitialized.AddListener(this, &GameController::OnGameInitialized);
}

void GameController::OnDestroy() {
    EventBus::GameInitialized.RemoveListener(this, &GameController::OnGameInitialized);
    StaticComponent<GameController>::OnDestroy();
}

void GameController::OnGameInitialized() {
    // Removed before the load starts, so a later raise cannot load the menu a second time.
    // Removing a listener inside its own raise is allowed because the raise walks a snapshot; the
    // removal in OnDestroy then simply finds nothing.
    EventBus::GameInitialized.RemoveListener(this, &GameController::OnGameInitialized);
    LoadMainMenu(false);
}

void GameController::LoadMainMenu(bool fromGame) {
    SceneLoadingOptions options;
    // fromGame is captured by value because the callback runs after this call has returned. The
    // controller itself is not captured, so the callback does not depend on it still existing.
    options.SceneLoaded = [fromGame] {
        if (UI::UIController* ui = UI::UIController::Instance()) {
            ui->ShowScreen<MainMenuScreenUI>(std::make_shared<MainMenuScreenUI::Parameters>(fromGame));
        }
        if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PlayMenuMusic();
    };
    // Without the main menu there is nothing to return to: the game stops with the message rather than
    // leave the player in front of an empty display.
    options.LoadFailed = [](const std::string& message) {
        Startup::FailAndQuit("The main menu cannot be shown, so the game stops. " + message);
    };
    // This only logs: the load below is requested all the same, so the outcome still reaches the
    // callbacks set above.
    if (mainScene.empty()) {
        Engine::Log::Error("GameController on '" + Owner()->Name() +
                           "' has no main scene: set mainScene in the boot scene (\"Scenes/MainMenu\").");
    }
    SceneLoader::LoadScene(mainScene, std::move(options));
}

void GameController::LaunchMap(const Maps::MapConfig& map) {
    // Only the address is kept, so the map must outlive this controller's use of it; pass an entry
    // of the maps configuration, not a temporary. It is set before the load so that code in the
    // new scene already reads the right map, and a failed load does not reset it.
    currentMap = &map;
    if (UI::UIController* ui = UI::UIController::Instance()) {
        ui->HideScreen<MainMenuScreenUI>();
        ui->HideScreen<UI::Screens::MatchPrepareScreenUI>();
    }
    SceneLoadingOptions options;
    options.SceneLoaded = [] {
        if (UI::UIController* ui = UI::UIController::Instance())
            ui->ShowScreen<UI::Screens::GameplayScreenUI>();
        if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->PlayGameplayMusic();
    };
    // A map that cannot be played ends the match without rewards, as leaving it does, and the player is
    // taken back to the main menu behind the loading screen that is still up.
    options.LoadFailed = [self = Engine::Ref<GameController>(this)](const std::string& message) {
        Engine::Log::Error("The map cannot be played; back to the main menu. " + message);
        EventBus::MatchLeaved.Invoke();
        if (self.IsAlive()) self->LoadMainMenu(false);
    };
    options.Parameters = std::make_shared<LoadingScreenUI::Parameters>(map.Title(), map.Preview().Get());
    SceneLoader::LoadScene(map.Scene(), std::move(options));
}

void GameController::LoadScene(const std::string& scene, SceneLoadingOptions options) {
    SceneLoader::LoadScene(scene, std::move(options));
}

}  // namespace Morvent

/*
 * Requests the loading screen's scene when no screen exists yet, and forwards load requests to
 * that screen and quit requests to the engine.
 */
#include "Vexhold/Scripts/Managers/MainMenu.h"

#include "Vexhold/Scripts/Managers/LoadingScreen.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"

ENGINE_COMPONENT(Quenra::Vexhold::MainMenu)

namespace Quenra::Vexhold {

void MainMenu::OnCreate() {
    if (LoadingScreen::Instance() == nullptr) Engine::SceneManager::LoadAdditiveAsync("Loading");
}

void MainMenu::LoadGame(const std::string& name) {
    // Without a screen the request is dropped.
    if (LoadingScreen* screen = LoadingScreen::Instance()) screen->LoadSceneAsync(name);
}

void MainMenu::Quit() {
    Engine::World::Get().RequestQuit();
}

}  // namespace Quenra::Vexhold

/*
 * Publishes itself as the current manager, then creates the HUD and the spectator camera and keeps
 * a reference to each copy.
 */
#include "Vexhold/Scripts/Managers/GameManager.h"

#include "Vexhold/Scripts/Managers/DeathCamera.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::GameManager)

namespace Quenra::Vexhold {

void GameManager::OnCreate() {
    current = Engine::Ref<GameManager>(this);
    // An unset template is skipped, and the matching getter then returns null.
    if (HUD != nullptr) uiManager = Engine::Ref<UIManager>(Engine::Instantiate<UIManager>(HUD));
    if (deathCamera != nullptr) {
        deathCameraCopy = Engine::Ref<DeathCamera>(Engine::Instantiate<DeathCamera>(deathCamera));
    }
}

}  // namespace Quenra::Vexhold

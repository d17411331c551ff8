#include "Vexhold/Scripts/Managers/UIManager.h"

#include "Vexhold/Scripts/Managers/LoadingScreen.h"
#include "Vexhold/Scripts/UI/DamageIndicator.h"
#include "Vexhold/Scripts/UI/HealthDisplay.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(Quenra::Vexhold::UIManager)

namespace Quenra::Vexhold {

void UIManager::OnCreate() {
    // The widgets are looked up first: lookups skip an object once it is marked for destruction, and a
    // second HUD still finds its widgets before it goes.
    damageIndicator = Engine::Ref<DamageIndicator>(Owner()->GetComponentInChildren<DamageIndicator>());
    healthDisplay = Engine::Ref<HealthDisplay>(Owner()->GetComponentInChildren<HealthDisplay>());
    hitmarker = Engine::Ref<Hitmarker>(Owner()->GetComponentInChildren<Hitmarker>());
    killFeed = Engine::Ref<KillFeed>(Owner()->GetComponentInChildren<KillFeed>());
    if (instance.Get() == nullptr) {
        instance = Engine::Ref<UIManager>(this);
    } else {
        Engine::Destroy(Owner());
    }
}

void UIManager::OnFrame() {
    // Every widget must exist; a missing one is skipped rather than faulting the HUD.
    if (DamageIndicator* widget = damageIndicator.Get()) widget->Owner()->SetActive(_damageIndicator);
    if (HealthDisplay* widget = healthDisplay.Get()) widget->Owner()->SetActive(_healthDisplay);
    if (Hitmarker* widget = hitmarker.Get()) {
        widget->Owner()->SetActive(_hitmarker);
        widget->useSFX = hitmarkerSFX;
    }
    if (KillFeed* widget = killFeed.Get()) {
        widget->Owner()->SetActive(_killFeed);
        widget->useSFX = killSFX;
    }
}

void UIManager::SetName(const std::string& name) {
    if (HealthDisplay* card = healthDisplay.Get()) card->SetName(name);
}

void UIManager::LoadGame(const std::string& name) {
    if (LoadingScreen* screen = LoadingScreen::Instance()) screen->LoadSceneAsync(name);
}

void UIManager::Quit() {
    Engine::World::Get().RequestQuit();
}

}  // namespace Quenra::Vexhold

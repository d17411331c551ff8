#include "Vexhold/Scripts/Managers/LoadingScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Quenra::Vexhold::LoadingScreen)

namespace Quenra::Vexhold {

void LoadingScreen::OnCreate() {
    if (instance.Get() != nullptr) {
        Engine::Destroy(Owner());
        return;
    }
    instance = Engine::Ref<LoadingScreen>(this);
    SetActive(false);
    Engine::World::Get().KeepAcrossLoads(Owner());
}

void LoadingScreen::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void LoadingScreen::SetActive(bool state) {
    Engine::SceneObject* self = Owner();
    for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(state);
}

void LoadingScreen::LoadSceneAsync(const std::string& name) {
    Engine::StartRoutine(this, LoadSceneRoutine(name));
}

Engine::Routine LoadingScreen::LoadSceneRoutine(std::string name) {
    SetActive(true);
    co_await Engine::Wait::Seconds(0.2f);
    // The platform has no load that replaces every scene; scenes are switched by the game's scene flow.
    Engine::Log::Warning("The framework loading screen does not switch scenes; \"" + name +
                         "\" must be loaded through the game's scene flow.");
    co_await Engine::Wait::Seconds(1.0f);
    Disable();
}

}  // namespace Quenra::Vexhold

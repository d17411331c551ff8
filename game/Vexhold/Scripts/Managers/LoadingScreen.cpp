/*
 * Carries a scene switch as one routine spread over many frames, behind an overlay made of the
 * owner's child objects. LoadSceneAsync starts the routine, which shows the children, unloads,
 * loads, activates the new scene and hides the children again. The owner is kept across loads, so
 * the routine outlives the scenes it unloads.
 */
#include "Vexhold/Scripts/Managers/LoadingScreen.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/scenes/AsyncOperation.h"
#include "engine/scenes/SceneManager.h"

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
    // A later duplicate being removed also gets here and must not clear the first one's
    // registration.
    if (instance.Get() == this) instance.Reset();
}

void LoadingScreen::SetActive(bool state) {
    Engine::SceneObject* self = Owner();
    for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(state);
}

void LoadingScreen::LoadSceneAsync(const std::string& name) {
    Engine::StartRoutine(this, LoadSceneRoutine(name));
}

// The name is taken by value: the routine needs its own copy across the waits, when the caller's
// string may be gone.
Engine::Routine LoadingScreen::LoadSceneRoutine(std::string name) {
    SetActive(true);
    co_await Engine::Wait::Seconds(0.2f);
    Engine::World& world = Engine::World::Get();
    std::vector<Engine::AsyncOperation> unloads;
    // Index 0 stays loaded. Going from the top down keeps the lower indices valid should the list
    // shrink.
    for (int i = world.SceneCount() - 1; i >= 1; --i)
        unloads.push_back(Engine::SceneManager::UnloadAsync(world.GetScene(i)));
    for (std::size_t i = 0; i < unloads.size(); ++i) {
        while (!unloads[i].IsDone()) co_await Engine::Wait::NextFrame();
    }
    Engine::AsyncOperation load = Engine::SceneManager::LoadAdditiveAsync(name);
    while (load.Progress() < 0.9f) co_await Engine::Wait::NextFrame();
    if (Engine::Scene* loaded = Engine::SceneManager::FindScene(name)) world.SetActiveScene(loaded);
    co_await Engine::Wait::Seconds(1.0f);
    Disable();
}

}  // namespace Quenra::Vexhold

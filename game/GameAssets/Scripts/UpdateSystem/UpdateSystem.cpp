/*
 * Forwards the engine's callbacks to containers of registered objects, one container per layer.
 * OnCreate claims the static instance and fills the map; the static add and remove calls then
 * reach the containers whose layer is in the mask. The frame callbacks and the end-of-frame
 * routine all go through UpdateLayerObjects, which catches and logs what a pass throws.
 */
#include "GameAssets/Scripts/UpdateSystem/UpdateSystem.h"

#include <exception>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::UpdateSystem)

namespace Morvent {

void UpdateSystem::AddToUpdate(IUpdatable* object, UpdateLayer updateLayer) {
    UpdateSystem* service = instance.Get();
    if (service == nullptr || object == nullptr) return;
    // The mask may name several layers, so every container is tested: Frame | LateFrame reaches
    // those two and no others.
    for (auto& [layer, container] : service->updatableContainers) {
        if (IsLayerInMask(layer, updateLayer)) container.Add(object);
    }
}

void UpdateSystem::RemoveFromUpdate(IUpdatable* object, UpdateLayer updateLayer) {
    UpdateSystem* service = instance.Get();
    if (service == nullptr || object == nullptr) return;
    for (auto& [layer, container] : service->updatableContainers) {
        if (IsLayerInMask(layer, updateLayer)) container.Remove(object);
    }
}

const UpdatableContainer* UpdateSystem::Container(UpdateLayer layer) const {
    const auto found = updatableContainers.find(layer);
    return found != updatableContainers.end() ? &found->second : nullptr;
}

void UpdateSystem::OnCreate() {
    if (instance.Get() != nullptr) {
        Engine::Destroy(Owner());
        return;
    }
    instance = Engine::Ref<UpdateSystem>(this);
    // A duplicate returns above with this still false and its map empty, so its callbacks do no
    // work.
    isService = true;
    Engine::World::Get().KeepAcrossLoads(Owner());
    // Adding only walks existing entries and creates none, so the map has to be filled here before
    // an object can register.
    for (UpdateLayer layer : kUpdateLayers) updatableContainers.emplace(layer, UpdatableContainer(layer));
}

void UpdateSystem::OnEnable() {
    // Runs right after the creation call, so the end-of-frame pass starts in the frame of creation. A
    // deactivated object loses its routines; this starts the pass again when it comes back.
    if (isService && !endOfFrameRoutine.IsRunning()) {
        endOfFrameRoutine = Engine::StartRoutine(this, EndOfFrameLoop());
    }
}

void UpdateSystem::OnFrame() {
    if (isService) UpdateLayerObjects(UpdateLayer::Frame, Engine::Time::Delta());
}

void UpdateSystem::OnPhysicsStep() {
    if (isService) UpdateLayerObjects(UpdateLayer::PhysicsStep, Engine::Time::FixedDelta());
}

void UpdateSystem::OnLateFrame() {
    if (isService) UpdateLayerObjects(UpdateLayer::LateFrame, Engine::Time::Delta());
}

Engine::Routine UpdateSystem::EndOfFrameLoop() {
    while (true) {
        // The wait comes first, so no pass runs at the moment the routine is started.
        co_await Engine::Wait::EndOfFrame();
        UpdateLayerObjects(UpdateLayer::EndOfFrame, Engine::Time::Delta());
    }
}

void UpdateSystem::UpdateLayerObjects(UpdateLayer layer, float deltaTime) {
    const auto found = updatableContainers.find(layer);
    if (found == updatableContainers.end()) return;
    // One try covers the whole pass. For the end-of-frame layer it also keeps the routine alive,
    // because an exception leaving the coroutine body would end its loop.
    try {
        found->second.Update(deltaTime);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("UpdateSystem: an object failed in layer ") + UpdateLayerName(layer) +
                           ", the rest of this pass is skipped: " + error.what());
    } catch (...) {
        Engine::Log::Error(std::string("UpdateSystem: an object failed in layer ") + UpdateLayerName(layer) +
                           ", the rest of this pass is skipped.");
    }
}

}  // namespace Morvent

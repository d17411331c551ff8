/*
 * Lends out copies of particle templates by effect id and takes them back for reuse. Creation
 * fills poolDict with idle copies and templateDict with the templates for further ones, so it has
 * to run before the first hand-out. Play and PlayTrace both draw through TakeInstance, which falls
 * back to CreateInstance, and both record the loan in activeEffects. ReturnToPool requeues a copy
 * but leaves that record in place until ReturnAllToPool clears the list.
 */
#include "_Project/Scripts/Cameras/EffectsPoolManager.h"

#include <algorithm>

#include "_Project/Scripts/Cameras/EffectPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::EffectsPoolManager)

namespace Morvent {

void EffectsPoolManager::OnCreate() {
    instance = Engine::Ref<EffectsPoolManager>(this);
    for (const EffectEntry& entry : effects) {
        // A later entry with the same id replaces the earlier mapping and its queue.
        std::deque<Engine::Ref<Engine::ParticleSystem>>& queue = poolDict[entry.effectId];
        // The lookup above has already created the queue, so an id with an initialSize of 0 is
        // still known and gets its first copy on demand.
        queue.clear();
        templateDict[entry.effectId] = entry.effectTemplate;
        for (int i = 0; i < entry.initialSize; ++i) {
            Engine::ParticleSystem* created = CreateInstance(entry.effectId);
            // A bad template would fail the same way on every pass, so one failure ends the
            // filling for this id.
            if (created == nullptr) break;
            queue.emplace_back(created);
        }
    }
}

Engine::ParticleSystem* EffectsPoolManager::Play(const std::string& effectId, const Engine::Vector3& position,
                                                 const Engine::Quaternion& rotation,
                                                 const Engine::Vector3& scale) {
    Engine::ParticleSystem* system = TakeInstance(effectId);
    if (system == nullptr) return nullptr;
    Engine::SceneObject* object = system->Owner();
    // Placed while still inactive, so whatever runs on activation finds the new pose; the scale is
    // written only afterwards.
    object->GetTransform()->SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    object->GetTransform()->SetLocalScale(scale);
    system->Play();
    activeEffects.emplace_back(effectId, Engine::Ref<Engine::ParticleSystem>(system));
    return system;
}

Engine::LineRenderer* EffectsPoolManager::PlayTrace(const std::string& effectId,
                                                    const Engine::Vector3& position,
                                                    const Engine::Quaternion& rotation) {
    Engine::ParticleSystem* system = TakeInstance(effectId);
    if (system == nullptr) return nullptr;
    Engine::SceneObject* object = system->Owner();
    object->GetTransform()->SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    // Recorded before the line renderer is looked up, so a copy without one is still covered by
    // ReturnAllToPool although the caller gets nullptr.
    activeEffects.emplace_back(effectId, Engine::Ref<Engine::ParticleSystem>(system));
    return object->GetComponentInChildren<Engine::LineRenderer>(true);
}

void EffectsPoolManager::ReturnToPool(const std::string& effectId, Engine::ParticleSystem* particleSystem) {
    if (particleSystem == nullptr) return;
    // Stopping and deactivating come before the id lookup, so an unknown id still ends the effect,
    // but the copy is not queued.
    particleSystem->Stop(true, Engine::ParticleStop::StopEmittingAndClear);
    particleSystem->Owner()->SetActive(false);
    const auto found = poolDict.find(effectId);
    if (found == poolDict.end()) {
        Engine::Log::Error("No effect pool for ID: " + effectId);
        return;
    }
    std::deque<Engine::Ref<Engine::ParticleSystem>>& queue = found->second;
    // A copy queued twice could be lent to two callers at once, hence the scan of the whole queue.
    const bool queued = std::any_of(queue.begin(), queue.end(), [particleSystem](const auto& ref) {
        return ref.Get() == particleSystem;
    });
    if (!queued) queue.emplace_back(particleSystem);
}

void EffectsPoolManager::ReturnAllToPool() {
    // Copied first: a return never adds hand-outs, but the list is cleared right after anyway.
    const auto handedOut = activeEffects;
    for (const auto& [effectId, ref] : handedOut) {
        Engine::ParticleSystem* system = ref.Get();
        // A copy that was played, returned and played again is listed twice: the first entry
        // returns and deactivates it, and the second then finds it inactive and skips it.
        if (system == nullptr || system->IsMarked() || !system->Owner()->IsActive()) continue;
        ReturnToPool(effectId, system);
    }
    activeEffects.clear();
}

int EffectsPoolManager::QueuedCount(const std::string& effectId) const {
    const auto found = poolDict.find(effectId);
    // Counts references, including those whose instance has since been destroyed; TakeInstance
    // drops these when it reaches them.
    return found != poolDict.end() ? static_cast<int>(found->second.size()) : 0;
}

Engine::ParticleSystem* EffectsPoolManager::TakeInstance(const std::string& effectId) {
    const auto found = poolDict.find(effectId);
    if (found == poolDict.end()) {
        Engine::Log::Error("No effect pool for ID: " + effectId);
        return nullptr;
    }
    std::deque<Engine::Ref<Engine::ParticleSystem>>& queue = found->second;
    while (!queue.empty()) {
        Engine::ParticleSystem* next = queue.front().Get();
        queue.pop_front();
        // An instance destroyed from outside the pool is skipped.
        if (next != nullptr && !next->IsMarked()) return next;
    }
    return CreateInstance(effectId);
}

Engine::ParticleSystem* EffectsPoolManager::CreateInstance(const std::string& effectId) {
    const auto found = templateDict.find(effectId);
    if (found == templateDict.end() || found->second == nullptr) {
        Engine::Log::Error("Effect pool: the effect ID '" + effectId + "' has no template.");
        return nullptr;
    }
    Engine::SceneObject* copy = Engine::Instantiate(found->second.get(), Owner());
    if (copy == nullptr) return nullptr;
    Engine::ParticleSystem* system = copy->GetComponent<Engine::ParticleSystem>();
    if (system == nullptr) {
        Engine::Log::Error("Effect pool: the template of the effect ID '" + effectId +
                           "' has no particle system on its root.");
        Engine::Destroy(copy);
        return nullptr;
    }
    // Deactivated before the player is added, so an instance made for the pool schedules no return: its
    // player's creation and enable calls run when it is first handed out.
    copy->SetActive(false);
    EffectPlayer* player = copy->AddComponent<EffectPlayer>();
    // Both fields are set before the copy is first activated, so the player knows its pool and id
    // by the time it schedules a return.
    player->pool = Engine::Ref<EffectsPoolManager>(this);
    player->effectId = effectId;
    return system;
}

// A mask of 8 goes 4, 2, 1 and gives 3. With several bits set the highest one counts: 10 goes 5,
// 2, 1 and also gives 3. Masks of 1, 0 or below give 0.
int EffectsPoolManager::LayerMaskToLayer(int layerMask) {
    int layer = 0;
    while (layerMask > 1) {
        layerMask /= 2;
        ++layer;
    }
    return layer;
}

}  // namespace Morvent

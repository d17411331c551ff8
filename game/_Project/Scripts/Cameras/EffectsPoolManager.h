#pragma once
// Pools of ready particle effects: per effect id, a queue of inactive copies of the effect's object
// template, children of the pool's object, handed out at a pose and taken back when their playing time
// is over (EffectPlayer) or by ReturnAllToPool. The pool grows without limit when a queue runs dry.
//
//   ParticleSystem* hit = EffectsPoolManager::Instance()->Play("Sparks", point, rotation, {1, 1, 1});
//
// An instance stands in its queue at most once: a return of an instance that is already back is
// ignored, and an instance's pending timed return is dropped as soon as it is deactivated, so a later
// ReturnAllToPool and the timed return never queue it twice.
//
// No code of the game plays an effect through the pool; a scene may hold one.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent {

class EffectsPoolManager : public Engine::Component {
public:
    struct EffectEntry {
        std::string effectId;
        std::shared_ptr<Engine::ObjectTemplate> effectTemplate;  // root carries the particle system
        int initialSize = 5;                                     // copies made when the pool is created

        template <class V>
        void Fields(V& v) {
            v("effectId", effectId);
            v("effectTemplate", effectTemplate);
            v("initialSize", initialSize);
        }
    };

    EffectsPoolManager() { SkipFrameCalls(); }

    // The pool created last, or nullptr.
    static EffectsPoolManager* Instance() { return instance.Get(); }

    // Hands out the next instance of `effectId` at that world pose and local scale, active and playing.
    // nullptr, with a logged error, for an id without a pool or when no instance can be made.
    Engine::ParticleSystem* Play(const std::string& effectId, const Engine::Vector3& position,
                                 const Engine::Quaternion& rotation, const Engine::Vector3& scale);
    // Hands out the next instance at that pose, active but neither started nor scaled, and gives its line
    // renderer (the trace of a shot); nullptr for an id without a pool or an instance without one.
    Engine::LineRenderer* PlayTrace(const std::string& effectId, const Engine::Vector3& position,
                                    const Engine::Quaternion& rotation);
    // Stops the instance and its child systems, clearing their particles, deactivates it and queues it
    // under `effectId`. Nothing for a null system or an instance already in its queue.
    void ReturnToPool(const std::string& effectId, Engine::ParticleSystem* particleSystem);
    // Returns every handed-out instance that still exists and is active, then forgets the hand-outs.
    void ReturnAllToPool();

    // Instances waiting in the queue of `effectId` (0 for an unknown id).
    int QueuedCount(const std::string& effectId) const;
    // Hand-outs since the last ReturnAllToPool, in order.
    int ActiveEffectCount() const { return static_cast<int>(activeEffects.size()); }

    template <class V>
    void Fields(V& v) {
        v("effects", effects);
    }

    // Authored.
    std::vector<EffectEntry> effects;

protected:
    void OnCreate() override;

private:
    // The next queued instance of `effectId`, or a new one when the queue is empty. nullptr, logged, for
    // an id without a pool or when no instance can be made.
    Engine::ParticleSystem* TakeInstance(const std::string& effectId);
    // A new inactive instance of `effectId` under the pool's object; nullptr, logged, without template.
    Engine::ParticleSystem* CreateInstance(const std::string& effectId);
    // The number of a single-layer mask: halvings while the value is above 1.
    static int LayerMaskToLayer(int layerMask);

    static inline Engine::Ref<EffectsPoolManager> instance;

    // Runtime, not saved.
    std::map<std::string, std::deque<Engine::Ref<Engine::ParticleSystem>>> poolDict;
    std::map<std::string, std::shared_ptr<Engine::ObjectTemplate>> templateDict;
    std::vector<std::pair<std::string, Engine::Ref<Engine::ParticleSystem>>> activeEffects;
};

}  // namespace Morvent

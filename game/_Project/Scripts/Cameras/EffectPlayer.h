#pragma once
// Put by the effect pool on every pooled instance: each time the instance is activated it schedules its
// own return to the pool after its playing time (the particle system's duration plus its largest start
// lifetime, in seconds of game time). Deactivation drops a pending return, so an instance taken back
// early is never returned a second time by a stale call.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace Morvent {
class EffectsPoolManager;
}

class EffectPlayer : public Engine::Component {
public:
    EffectPlayer() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("ReturnToPool", &EffectPlayer::ReturnToPool);
    }

    // Gives the instance back to its pool; nothing when the pool is gone.
    void ReturnToPool();

    // Runtime, set by the pool.
    Engine::Ref<Morvent::EffectsPoolManager> pool;
    std::string effectId;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::ParticleSystem> ps;
};

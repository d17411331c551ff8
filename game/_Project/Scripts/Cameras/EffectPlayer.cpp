/*
 * Times a pooled effect: enabling it schedules ReturnToPool by name, and disabling it cancels that
 * call.
 */
#include "_Project/Scripts/Cameras/EffectPlayer.h"

#include "_Project/Scripts/Cameras/EffectsPoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(EffectPlayer)

void EffectPlayer::OnCreate() {
    ps = Engine::Ref<Engine::ParticleSystem>(Owner()->GetComponent<Engine::ParticleSystem>());
}

void EffectPlayer::OnEnable() {
    Engine::ParticleSystem* system = ps.Get();
    if (system == nullptr) return;
    // A duration of 2 s and lifetimes up to 1.5 s give 3.5 s, so late particles can finish.
    CallLater("ReturnToPool", system->Duration() + system->StartLifetimeMax());
}

void EffectPlayer::OnDisable() {
    CancelCalls("ReturnToPool");
}

void EffectPlayer::ReturnToPool() {
    if (Morvent::EffectsPoolManager* owner = pool.Get()) owner->ReturnToPool(effectId, ps.Get());
}

/*
 * Each handler writes one fixed word to the info log and never reads its hit record, so a null
 * record works too and no state is kept between calls.
 */
#include "Vexhold/Scripts/Examples/HitCallbacksExamples.h"

#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

// The qualifiers differ because only the firearm receiver lives in the nested Examples namespace.
ENGINE_COMPONENT(Quenra::Vexhold::Examples::FirearmHitCallbacksExample)
ENGINE_COMPONENT(Quenra::Vexhold::ExplosionHitCallbacksExample)

namespace Quenra::Vexhold::Examples {

void FirearmHitCallbacksExample::OnHit(const HitInfo* /*hitInfo*/) {
    Engine::Log::Info("hit");
}
void FirearmHitCallbacksExample::OnHitInChildren(const HitInfo* /*hitInfo*/) {
    Engine::Log::Info("hitInChildren");
}
void FirearmHitCallbacksExample::OnHitInParent(const HitInfo* /*hitInfo*/) {
    Engine::Log::Info("hitInParent");
}

}  // namespace Quenra::Vexhold::Examples

namespace Quenra::Vexhold {

// The words match the firearm receiver's, so a log line alone does not tell which of the two was
// called.
void ExplosionHitCallbacksExample::OnExplosionHit(const HitInfo* /*hitInfo*/) {
    Engine::Log::Info("hit");
}
void ExplosionHitCallbacksExample::OnExplosionHitInChildren(const HitInfo* /*hitInfo*/) {
    Engine::Log::Info("hitInChildren");
}
void ExplosionHitCallbacksExample::OnExplosionHitInParent(const HitInfo* /*hitInfo*/) {
    Engine::Log::Info("hitInParent");
}

}  // namespace Quenra::Vexhold

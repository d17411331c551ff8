/*
 * Tells the components around a hit object about the hit, in two passes: every receiver is looked
 * up and queued first, then the queue runs in order. A callback that adds or removes components
 * therefore cannot change who was chosen for this hit. Receivers come in families, and within one
 * a direct receiver on the object shuts out the fallbacks. Families do not affect each other, so
 * one object can be called once for each.
 */
#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Quenra::Vexhold {

namespace {

using Calls = std::vector<std::function<void()>>;

// A family with its fallbacks searched below and above the object.
template <class Direct, class InChildren, class InParent>
void CollectFamily(Engine::SceneObject* object, const HitInfo* info, Calls& calls,
                   void (Direct::*direct)(const HitInfo*), void (InChildren::*inChildren)(const HitInfo*),
                   void (InParent::*inParent)(const HitInfo*)) {
    // The interface types are deduced from the member pointers passed in, so the order of those
    // arguments decides which lookup each gets.
    if (Direct* d = object->GetComponent<Direct>()) {
        // The lambda keeps only the info pointer, which stays valid because the queue runs before
        // the raising method returns.
        calls.emplace_back([d, direct, info] { (d->*direct)(info); });
        return;
    }
    if (InChildren* c = object->GetComponentInChildren<InChildren>()) {
        calls.emplace_back([c, inChildren, info] { (c->*inChildren)(info); });
    }
    // Not an else: when both fallbacks exist, both are called, children first.
    if (InParent* p = object->GetComponentInParent<InParent>()) {
        calls.emplace_back([p, inParent, info] { (p->*inParent)(info); });
    }
}

// The any-hit family: its fallbacks are looked up on the object itself only.
void CollectAnyHit(Engine::SceneObject* object, const HitInfo* info, Calls& calls) {
    if (IOnAnyHit* d = object->GetComponent<IOnAnyHit>()) {
        calls.emplace_back([d, info] { d->OnAnyHit(info); });
        return;
    }
    if (IOnAnyHitInChildren* c = object->GetComponent<IOnAnyHitInChildren>()) {
        calls.emplace_back([c, info] { c->OnAnyHitInChildren(info); });
    }
    if (IOnAnyHitInParent* p = object->GetComponent<IOnAnyHitInParent>()) {
        calls.emplace_back([p, info] { p->OnAnyHitInParent(info); });
    }
}

void Run(const Calls& calls) {
    for (const auto& call : calls) call();
}

}  // namespace

void HitCallbacks::RaiseFirearmHit(Engine::SceneObject* hitObject, const HitInfo& hitInfo) {
    if (hitObject == nullptr) return;
    Calls calls;
    CollectFamily(hitObject, &hitInfo, calls, &IOnHit::OnHit, &IOnHitInChildren::OnHitInChildren,
                  &IOnHitInParent::OnHitInParent);
    // Queued after the firearm family, so OnHit runs before OnAnyHit; explosions use the reverse
    // order.
    CollectAnyHit(hitObject, &hitInfo, calls);
    Run(calls);
}

void HitCallbacks::RaiseExplosionHit(Engine::SceneObject* hitObject, bool rayTracking) {
    if (hitObject == nullptr) return;
    Calls calls;
    // Explosions pass a null info, so any-hit receivers must check the pointer before reading it.
    CollectAnyHit(hitObject, nullptr, calls);
    CollectFamily(hitObject, nullptr, calls, &IOnExplosionHit::OnExplosionHit,
                  &IOnExplosionHitInChildren::OnExplosionHitInChildren,
                  &IOnExplosionHitInParent::OnExplosionHitInParent);
    // Just one of the two variants follows the general explosion family. With rayTracking false,
    // an object holding all the direct receivers gets OnAnyHit, OnExplosionHit, then
    // OnStandardExplosionHit.
    if (rayTracking) {
        CollectFamily(hitObject, nullptr, calls, &IOnRayTrackingExplosionHit::OnRayTrackingExplosionHit,
                      &IOnRayTrackingExplosionHitInChildren::OnRayTrackingExplosionHitInChildren,
                      &IOnRayTrackingExplosionHitInParent::OnRayTrackingExplosionHitInParent);
    } else {
        CollectFamily(hitObject, nullptr, calls, &IOnStandardExplosionHit::OnStandardExplosionHit,
                      &IOnStandardExplosionHitInChildren::OnStandardExplosionHitInChildren,
                      &IOnStandardExplosionHitInParent::OnStandardExplosionHitInParent);
    }
    Run(calls);
}

}  // namespace Quenra::Vexhold

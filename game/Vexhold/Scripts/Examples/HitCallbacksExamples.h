#pragma once
// Two example receivers of hit callbacks that write which form was called to the debug log: "hit",
// "hitInChildren" or "hitInParent". No scene of the game uses them.

#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "engine/core/Component.h"

namespace Quenra::Vexhold::Examples {

class FirearmHitCallbacksExample : public Engine::Component,
                                   public IOnHit,
                                   public IOnHitInChildren,
                                   public IOnHitInParent {
public:
    FirearmHitCallbacksExample() { SkipFrameCalls(); }
    void OnHit(const HitInfo* hitInfo) override;
    void OnHitInChildren(const HitInfo* hitInfo) override;
    void OnHitInParent(const HitInfo* hitInfo) override;
};

}  // namespace Quenra::Vexhold::Examples

namespace Quenra::Vexhold {

class ExplosionHitCallbacksExample : public Engine::Component,
                                     public IOnExplosionHit,
                                     public IOnExplosionHitInChildren,
                                     public IOnExplosionHitInParent {
public:
    ExplosionHitCallbacksExample() { SkipFrameCalls(); }
    void OnExplosionHit(const HitInfo* hitInfo) override;
    void OnExplosionHitInChildren(const HitInfo* hitInfo) override;
    void OnExplosionHitInParent(const HitInfo* hitInfo) override;
};

}  // namespace Quenra::Vexhold

#pragma once
// The hit callbacks scene components implement to react to shots and explosions. Each interface has one
// operation taking the hit record; explosions pass none (nullptr).
//
// Every family has a direct form, looked up on the hit object itself, and two fallback forms used only
// when the hit object has no direct form: InChildren (the hit object or its descendants) and InParent (the
// hit object or its ancestors). The IOnAnyHit fallbacks are looked up on the hit object itself only.
//
// Order of a firearm hit: IOnHit (else IOnHitInChildren and IOnHitInParent), then IOnAnyHit (else its
// two fallbacks). Order of an explosion: IOnAnyHit, IOnExplosionHit, then IOnStandardExplosionHit or
// IOnRayTrackingExplosionHit by the explosion's kind. Every receiver of a raise is looked up before the
// first is called.

#include "Vexhold/Scripts/CallbackFunctions/HitInfo.h"

namespace Engine {
class SceneObject;
}

namespace Quenra::Vexhold {

class IOnHit {
public:
    virtual ~IOnHit() = default;
    virtual void OnHit(const HitInfo* hitInfo) = 0;
};
class IOnHitInChildren {
public:
    virtual ~IOnHitInChildren() = default;
    virtual void OnHitInChildren(const HitInfo* hitInfo) = 0;
};
class IOnHitInParent {
public:
    virtual ~IOnHitInParent() = default;
    virtual void OnHitInParent(const HitInfo* hitInfo) = 0;
};

class IOnAnyHit {
public:
    virtual ~IOnAnyHit() = default;
    virtual void OnAnyHit(const HitInfo* hitInfo) = 0;
};
class IOnAnyHitInChildren {
public:
    virtual ~IOnAnyHitInChildren() = default;
    virtual void OnAnyHitInChildren(const HitInfo* hitInfo) = 0;
};
class IOnAnyHitInParent {
public:
    virtual ~IOnAnyHitInParent() = default;
    virtual void OnAnyHitInParent(const HitInfo* hitInfo) = 0;
};

class IOnExplosionHit {
public:
    virtual ~IOnExplosionHit() = default;
    virtual void OnExplosionHit(const HitInfo* hitInfo) = 0;
};
class IOnExplosionHitInChildren {
public:
    virtual ~IOnExplosionHitInChildren() = default;
    virtual void OnExplosionHitInChildren(const HitInfo* hitInfo) = 0;
};
class IOnExplosionHitInParent {
public:
    virtual ~IOnExplosionHitInParent() = default;
    virtual void OnExplosionHitInParent(const HitInfo* hitInfo) = 0;
};

class IOnStandardExplosionHit {
public:
    virtual ~IOnStandardExplosionHit() = default;
    virtual void OnStandardExplosionHit(const HitInfo* hitInfo) = 0;
};
class IOnStandardExplosionHitInChildren {
public:
    virtual ~IOnStandardExplosionHitInChildren() = default;
    virtual void OnStandardExplosionHitInChildren(const HitInfo* hitInfo) = 0;
};
class IOnStandardExplosionHitInParent {
public:
    virtual ~IOnStandardExplosionHitInParent() = default;
    virtual void OnStandardExplosionHitInParent(const HitInfo* hitInfo) = 0;
};

class IOnRayTrackingExplosionHit {
public:
    virtual ~IOnRayTrackingExplosionHit() = default;
    virtual void OnRayTrackingExplosionHit(const HitInfo* hitInfo) = 0;
};
class IOnRayTrackingExplosionHitInChildren {
public:
    virtual ~IOnRayTrackingExplosionHitInChildren() = default;
    virtual void OnRayTrackingExplosionHitInChildren(const HitInfo* hitInfo) = 0;
};
class IOnRayTrackingExplosionHitInParent {
public:
    virtual ~IOnRayTrackingExplosionHitInParent() = default;
    virtual void OnRayTrackingExplosionHitInParent(const HitInfo* hitInfo) = 0;
};

// Raises the callbacks of one hit on `hitObject` in the orders above.
class HitCallbacks {
public:
    HitCallbacks() = delete;

    static void RaiseFirearmHit(Engine::SceneObject* hitObject, const HitInfo& hitInfo);
    // `rayTracking` picks the kind-specific family.
    static void RaiseExplosionHit(Engine::SceneObject* hitObject, bool rayTracking);
};

}  // namespace Quenra::Vexhold

#pragma once
// A practice turret: it turns a firearm toward its target (by default the object of the scene's first
// capsule mover) at lookSpeed degrees per second and fires every frame in which a ray from the gun's muzzle
// sees the target while it has its green light. The green light comes once, a whole number of 1 to 9
// seconds (random) after start, and again on any hit of the turret, which also keeps it focused: for
// forceFocusDuration seconds it fires whether or not the ray sees the target. No scene of the game uses it.

#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"

namespace Quenra::Vexhold {

class Firearm;

class Turret : public Engine::Component,
               public IOnAnyHit,
               public IOnAnyHitInChildren,
               public IOnAnyHitInParent {
public:
    template <class V>
    void Fields(V& v) {
        v("firearm", firearm);
        v("target", target);
        v("lookSpeed", lookSpeed);
        v("forceFocusDuration", forceFocusDuration);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("GreenLight", &Turret::GreenLight);
    }

    void OnAnyHit(const HitInfo* hitInfo) override;
    void OnAnyHitInChildren(const HitInfo* hitInfo) override { OnAnyHit(hitInfo); }
    void OnAnyHitInParent(const HitInfo* hitInfo) override { OnAnyHit(hitInfo); }
    void GreenLight() { greenLight = true; }

    bool HasGreenLight() const { return greenLight; }

    // Authored.
    Engine::Ref<Firearm> firearm;
    Engine::Ref<Engine::Transform> target;
    float lookSpeed = 50.0f;          // degrees per second
    float forceFocusDuration = 2.0f;  // seconds of firing after a hit

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool SeesTarget() const;

    bool greenLight = false;
    float focusTimer = 0.0f;
};

}  // namespace Quenra::Vexhold

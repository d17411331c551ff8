#pragma once
// A practice target: a hit (or Enable, which explosions call) knocks it down for resetDelay seconds, after
// which it stands up again. Its tilt weight eases toward 1 while down and toward 0 otherwise, with the
// factor min(frame time x smoothness, 1), turning the sheet from its rest rotation by `rotation` degrees.
// A projectile hit from the local player's gun also shows the hit marker at its largest size.

#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

class ShootingSheet : public Engine::Component, public IOnHit {
public:
    template <class V>
    void Fields(V& v) {
        v("smoothness", smoothness);
        v("resetDelay", resetDelay);
        v("rotation", rotation);
    }

    void OnHit(const HitInfo* hitInfo) override;
    // Knocks the sheet down and restarts its timer.
    void Enable();

    bool Downed() const { return downed; }
    float Ratio() const { return ratio; }

    // Authored.
    float smoothness = 20.0f;
    float resetDelay = 2.0f;   // seconds down
    Engine::Vector3 rotation;  // tilt when down, degrees

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool downed = false;
    float ratio = 0.0f;
    float timer = 0.0f;
    Engine::Quaternion defaultRotation;
};

}  // namespace Quenra::Vexhold

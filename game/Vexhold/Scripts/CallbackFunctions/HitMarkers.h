#pragma once
// Marker components read on hit objects.
// - IgnoreHitDetection: shots, projectiles and their callbacks pass the object as if it were not there.
// - IgnoreLaserDetection: the laser sight's beam passes the object.
// - CustomDecal: the object's own impact decal, its lifetime and how much penetration strength a
//   projectile loses passing it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class IgnoreHitDetection : public Engine::Component {
public:
    IgnoreHitDetection() { SkipFrameCalls(); }
};

class IgnoreLaserDetection : public Engine::Component {
public:
    IgnoreLaserDetection() { SkipFrameCalls(); }
};

class CustomDecal : public Engine::Component {
public:
    CustomDecal() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("decalVFX", decalVFX);
        v("lifeTime", lifeTime);
        v("materialStrenght", materialStrenght);
    }

    // Authored.
    std::shared_ptr<Engine::ObjectTemplate> decalVFX;  // placed instead of the shot's decal; none: no decal
    float lifeTime = 60.0f;                            // seconds the decal lives
    float materialStrenght = 10.0f;                    // penetration strength a projectile loses here
};

}  // namespace Quenra::Vexhold

#pragma once
// How shots spread: a shared configuration asset. A random pattern pulls each shot toward a random point
// of the unit sphere; a curve pattern pulls it toward (vertical(q), horizontal(q), 0), q being the fraction
// of the magazine left. The pull is the spherical interpolation from the aim direction toward that target
// by amount / 180, times the attachments' spread multiplier. The target is a world-space vector and the
// result is not normalised (the hitscan ray normalises it; projectiles use it as it is).

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Asset.h"

namespace Quenra::Vexhold {

class Firearm;

class SprayPattern : public Engine::Asset {
public:
    SprayPattern();

    template <class V>
    void Fields(V& v) {
        v("amount", amount);
        v("random", random);
        v("vertical", vertical);
        v("horizontal", horizontal);
    }

    // amount x the firearm's attachment spread multiplier (1 without an attachments manager).
    float GetAmount(const Firearm* firearm) const;
    // The spread direction of one shot aimed along `direction`.
    Engine::Vector3 GetPattern(const Firearm* firearm, const Engine::Vector3& direction) const;
    float GetPatternMagnitude(const Firearm* firearm, const Engine::Vector3& direction) const {
        return GetPattern(firearm, direction).Magnitude();
    }

    // Authored.
    float amount = 1.0f;  // spread strength; the pull toward the pattern is amount / 180
    bool random = true;
    Engine::AnimationCurve vertical;    // first component over the magazine fraction
    Engine::AnimationCurve horizontal;  // second component over the magazine fraction
};

}  // namespace Quenra::Vexhold

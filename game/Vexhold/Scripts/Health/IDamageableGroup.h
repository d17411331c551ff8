#pragma once
// A body part: a collider on the skeleton that forwards hits to its body's health with a damage factor.
// The shooter multiplies the damage by GetDamageMultipler before calling Damage on GetDamageable, and
// tells a headshot by GetBone (the humanoid head bone, 10).

#include "engine/animation/HumanBone.h"

namespace Quenra::Vexhold {

class IDamageable;

class IDamageableGroup {
public:
    virtual ~IDamageableGroup() = default;

    // The body's health (the first IDamageable among the part's ancestors), or nullptr.
    virtual IDamageable* GetDamageable() const = 0;
    virtual Engine::HumanBone GetBone() const = 0;
    virtual float GetDamageMultipler() const = 0;
};

}  // namespace Quenra::Vexhold

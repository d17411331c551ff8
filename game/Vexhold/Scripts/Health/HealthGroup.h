#pragma once
// A body part: a collider on a bone of the skeleton that forwards hits to the body's health, with a damage
// factor per bone (head 2, limbs below 1 ...). Its body's health is taken before its first frame.

#include "Vexhold/Scripts/Core/InterfaceRef.h"
#include "Vexhold/Scripts/Health/IDamageable.h"
#include "Vexhold/Scripts/Health/IDamageableGroup.h"
#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class HealthGroup : public Engine::Component, public IDamageableGroup {
public:
    template <class V>
    void Fields(V& v) {
        v("bone", bone);
        v("damageMultipler", damageMultipler);
    }

    IDamageable* GetDamageable() const override { return damageable.Get(); }
    Engine::HumanBone GetBone() const override { return bone; }
    float GetDamageMultipler() const override { return damageMultipler; }

protected:
    void OnFirstFrame() override;

private:
    // Authored.
    Engine::HumanBone bone = Engine::HumanBone::Hips;
    float damageMultipler = 1.0f;

    // Runtime: the first IDamageable among the part's ancestors.
    InterfaceRef<IDamageable> damageable;
};

}  // namespace Quenra::Vexhold

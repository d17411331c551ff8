#pragma once
// The numeric effect of an attachment: eight percentages (100 = no change) that the gun's attachments
// manager multiplies over every selected attachment. Counts only while its attachment is selected.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class Attachment;

class AttachementBehavior : public Engine::Component {
public:
    AttachementBehavior() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("m_damage", m_damage);
        v("m_spread", m_spread);
        v("m_fireRate", m_fireRate);
        v("m_range", m_range);
        v("m_muzzleVelocity", m_muzzleVelocity);
        v("m_recoil", m_recoil);
        v("m_visualRecoil", m_visualRecoil);
        v("m_aimSpeed", m_aimSpeed);
    }

    // Its attachment is selected; false without an attachment.
    bool IsUsed() const;

    float Damage() const { return m_damage / 100.0f; }
    float Spread() const { return m_spread / 100.0f; }
    float FireRate() const { return m_fireRate / 100.0f; }
    float Range() const { return m_range / 100.0f; }
    float MuzzleVelocity() const { return m_muzzleVelocity / 100.0f; }
    float Recoil() const { return m_recoil / 100.0f; }
    float VisualRecoil() const { return m_visualRecoil / 100.0f; }
    float AimSpeed() const { return m_aimSpeed / 100.0f; }

    // Authored percentages.
    float m_damage = 100.0f;
    float m_spread = 100.0f;
    float m_fireRate = 100.0f;  // nothing applies it
    float m_range = 100.0f;
    float m_muzzleVelocity = 100.0f;
    float m_recoil = 100.0f;
    float m_visualRecoil = 100.0f;
    float m_aimSpeed = 100.0f;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Attachment> attachment;  // on the same object
};

}  // namespace Quenra::Vexhold

#pragma once
// Pushes its object's physics body every frame while on: forceValue as a force and torqueValue as a
// torque, both in the body's own axes and with forceMode. With stopOnContact the first collision switches
// it off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"

namespace Quenra::Vexhold {

class AutoForce : public Engine::Component, public Engine::IContactReceiver {
public:
    template <class V>
    void Fields(V& v) {
        v("forceMode", forceMode);
        v("forceValue", forceValue);
        v("torqueValue", torqueValue);
        v("stopOnContact", stopOnContact);
        v("isOn", isOn);
    }

    bool IsOn() const { return isOn; }
    void OnContactEnter(const Engine::Contact& contact) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Authored.
    Engine::ForceMode forceMode = Engine::ForceMode::VelocityChange;
    Engine::Vector3 forceValue;
    Engine::Vector3 torqueValue;
    bool stopOnContact = true;
    bool isOn = true;

    // Runtime.
    Engine::Ref<Engine::Rigidbody> body;  // on the same object, taken before the first frame
};

}  // namespace Quenra::Vexhold

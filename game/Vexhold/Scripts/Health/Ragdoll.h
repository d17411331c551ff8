#pragma once
// Switches a body between animated and physical. Before its first frame every physics body below it
// (other than its own object's) is made kinematic and the animator drives the pose; at death Enable hands
// the bones to physics, and on the player's body (which has a movement controller) pushes them with the
// death force.

#include <vector>

#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "Vexhold/Scripts/Core/InterfaceRef.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace Quenra::Vexhold {

class Ragdoll : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    // Animator on; the bones kinematic, not interpolated, discrete collision detection.
    void Disable();
    // Animator off; the bones physical, interpolated, speculative continuous collision detection; on the
    // player's body each receives `deathForce` as an instant velocity change.
    void Enable(const Engine::Vector3& deathForce);
    // The same switch for every physics body, the own object's included, without force.
    void Enable();

    const std::vector<Engine::Ref<Engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }
    ICharacterController* Controller() const { return controller.Get(); }

protected:
    void OnFirstFrame() override;

private:
    void SetPhysical(Engine::Rigidbody& body);

    // Authored (or the own object's animator).
    Engine::Ref<Engine::Animator> animator;

    // Runtime.
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;  // every physics body below, own included
    InterfaceRef<ICharacterController> controller;
};

}  // namespace Quenra::Vexhold

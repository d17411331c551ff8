#pragma once
// One jointed limb of a ragdoll (see Ragdoll): its rigid body, collider and joint, and the body part its
// joint connects to.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class BodyPart : public Engine::Component {
public:
    BodyPart() { SkipFrameCalls(); }

    Engine::Rigidbody* LimbBody() const { return limbBody.Get(); }
    Engine::Collider* LimbCollider() const { return limbCollider.Get(); }
    // The part the joint connects to, or nullptr (also when the connected body has no BodyPart).
    BodyPart* ConnectedBodyPart() const { return connectedBodyPart.Get(); }
    // A joint is present (and not being destroyed).
    bool HaveJoint() const { return _joint.IsAlive(); }
    Engine::CharacterJoint* Joint() const { return _joint.Get(); }

    // Takes the joint, rigid body and collider of its own object and finds the connected part.
    void Init();
    // Connects the joint to `part`'s rigid body (to no body, so to its place in the world, for nullptr).
    // A limb without a joint first gets one with default limits, anchored at its own origin, so the
    // chain holds in its current pose.
    void SetConnectedBodyPart(BodyPart* part);
    // Destroys the joint; the recorded connected part stays.
    void DestroyJoint();

private:
    // Runtime.
    Engine::Ref<Engine::CharacterJoint> _joint;
    Engine::Ref<Engine::Rigidbody> limbBody;
    Engine::Ref<Engine::Collider> limbCollider;
    Engine::Ref<BodyPart> connectedBodyPart;
};

#pragma once
// The hub of the local player's body: references to the body's parts (actor, input, capsule mover, camera
// effects, listener filters, yaw transform, movement controller), the body's velocity and grounded state of
// this frame, and the leave-ground and land events. A body whose hub holds a movement controller
// (`character`) is the local player's; bots carry no hub.
//
// Every frame, with a capsule mover: isGrounded and velocity are the mover's (velocity in units per second,
// vertical included); without one but with a rigid body, velocity is the body's and isGrounded keeps its
// value. onJump is raised on the first frame off the ground (also when walking off a ledge), onLand on the
// first frame back on it.

#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "Vexhold/Scripts/Core/InterfaceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Rigidbody.h"

namespace Quenra::Vexhold {

class Actor;
class AudioFiltersManager;
class CameraManager;
class CharacterInput;

class CharacterManager : public Engine::Component {
public:
    template <class V>
    void Fields(V&) {}

    // Stores the body's parts (the movement controller calls it at its creation). The mover may still be
    // unset then: the hub takes the body's mover itself before its first frame.
    void Setup(Actor* body, Engine::CapsuleMover* mover, CameraManager* camera, Engine::Transform* yaw);
    // The rigid-body form (a character moved by physics; the game has none).
    void Setup(Actor* body, Engine::Rigidbody* rigidbody, CameraManager* camera, Engine::Transform* yaw);
    void UpdateGroundedState(bool grounded) { isGrounded = grounded; }

    // Adds (vertical, horizontal) to the input's addedLookValue (camera recoil's look kick).
    virtual void AddLookValue(float vertical, float horizontal);
    // The mover's (else the rigid body's) speed is 0; true with neither.
    virtual bool IsVelocityZero() const;

    // Raised on the first frame off the ground and on the first frame back on it.
    Engine::Event<> onJump;
    Engine::Event<> onLand;

    // Runtime, taken before the first frame: the components on the same object; the camera effects and the
    // listener filters found on the object, then among its children, then among its parents.
    Engine::Ref<Actor> actor;
    Engine::Ref<CharacterInput> characterInput;
    Engine::Ref<Engine::CapsuleMover> characterController;
    Engine::Ref<Engine::Rigidbody> attachedBody;  // the player's body has none
    Engine::Ref<CameraManager> cameraManager;
    Engine::Ref<AudioFiltersManager> audioFiltersManager;
    Engine::Ref<Engine::Transform> orientation;  // yaw-only transform of the movement controller
    // The movement controller; set only on the local player's body.
    InterfaceRef<ICharacterController> character;
    Engine::Vector3 velocity;  // units per second, this frame
    bool isGrounded = false;
    bool previouslyGrounded = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace Quenra::Vexhold

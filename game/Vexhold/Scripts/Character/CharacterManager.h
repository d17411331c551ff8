#pragma once
// The hub of the local player's body: references to the body's parts (actor, input, capsule mover,
// camera effects, movement controller). A body whose hub holds a movement controller (`character`) is
// the local player's; bots carry no hub. Declared here with the parts the bodies, inventory and items
// use; the character input completes the hub (velocity, grounded state, jump and land events).

#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "Vexhold/Scripts/Core/InterfaceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class Actor;
class CameraManager;
class CharacterInput;

class CharacterManager : public Engine::Component {
public:
    // Runtime, taken before the first frame: the components on the same object, the camera effects found
    // on the object, then among its children, then among its parents.
    Engine::Ref<Actor> actor;
    Engine::Ref<CharacterInput> characterInput;
    Engine::Ref<CameraManager> cameraManager;
    // The movement controller; set only on the local player's body.
    InterfaceRef<ICharacterController> character;

protected:
    void OnFirstFrame() override;
};

}  // namespace Quenra::Vexhold

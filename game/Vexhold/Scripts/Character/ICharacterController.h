#pragma once
// The view of the local player's movement controller that weapons, weapon motion, camera effects, input
// and the bodies use. The first-person controller is its only implementation and adds its operations
// here; the bodies only test whether a body has one (a body whose hub holds one is the local player's).

namespace Quenra::Vexhold {

class ICharacterController {
public:
    virtual ~ICharacterController() = default;
};

}  // namespace Quenra::Vexhold

#pragma once
// The view of the local player's movement controller that weapons, weapon motion, camera effects, input
// and the bodies use. The first-person controller is its only implementation in the game; a body whose hub
// holds one is the local player's.
//
// The speed getters return the controller's authored base speeds (units per second), never the speeds set
// by SetSpeed. The operations have neutral bodies (no speeds, nothing maxed) so a test stand-in that only
// marks a body as the player's needs to implement nothing.

namespace Quenra::Vexhold {

class ICharacterController {
public:
    virtual ~ICharacterController() = default;

    // The walk, run and tactical-sprint speeds used from now on (units per second).
    virtual void SetSpeed(float /*walkSpeed*/, float /*runSpeed*/, float /*tacticalSprintSpeed*/) {}
    // Back to the controller's own base speeds.
    virtual void ResetSpeed() {}
    // The authored look sensitivity (the touch look path does not use it).
    virtual float Sensitivity() const { return 0.0f; }
    virtual float SprintSpeed() const { return 0.0f; }
    virtual float WalkSpeed() const { return 0.0f; }
    virtual float TacticalSprintSpeed() const { return 0.0f; }
    // 1 while tactical sprint is requested, else 0.
    virtual float TacticalSprintAmount() const { return 0.0f; }
    // The view pitch is beyond plus or minus 89 degrees.
    virtual bool MaxedCameraRotation() const { return false; }
};

}  // namespace Quenra::Vexhold

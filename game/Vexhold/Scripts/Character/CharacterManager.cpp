/*
 * Each frame the hub reads the grounded state and velocity of whatever moves the body, compares
 * the grounded state with the one kept from the frame before, and raises the leave-ground or land
 * event on a change. Setup and OnFirstFrame fill the same references, and the later call wins:
 * actor, mover and camera effects given to Setup at creation are replaced by what OnFirstFrame
 * finds, while orientation and attachedBody stay as Setup left them.
 */
#include "Vexhold/Scripts/Character/CharacterManager.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::CharacterManager)

namespace Quenra::Vexhold {

void CharacterManager::Setup(Actor* body, Engine::CapsuleMover* mover, CameraManager* camera,
                             Engine::Transform* yaw) {
    actor = Engine::Ref<Actor>(body);
    characterController = Engine::Ref<Engine::CapsuleMover>(mover);
    cameraManager = Engine::Ref<CameraManager>(camera);
    orientation = Engine::Ref<Engine::Transform>(yaw);
}

void CharacterManager::Setup(Actor* body, Engine::Rigidbody* rigidbody, CameraManager* camera,
                             Engine::Transform* yaw) {
    actor = Engine::Ref<Actor>(body);
    attachedBody = Engine::Ref<Engine::Rigidbody>(rigidbody);
    cameraManager = Engine::Ref<CameraManager>(camera);
    orientation = Engine::Ref<Engine::Transform>(yaw);
}

void CharacterManager::OnFirstFrame() {
    Engine::SceneObject* self = Owner();
    character = InterfaceRef<ICharacterController>(self->GetComponent<ICharacterController>());
    actor = Engine::Ref<Actor>(self->GetComponent<Actor>());
    characterInput = Engine::Ref<CharacterInput>(self->GetComponent<CharacterInput>());
    characterController = Engine::Ref<Engine::CapsuleMover>(self->GetComponent<Engine::CapsuleMover>());
    cameraManager = Engine::Ref<CameraManager>(ExtensionMethods::SearchFor<CameraManager>(self));
    audioFiltersManager =
        Engine::Ref<AudioFiltersManager>(ExtensionMethods::SearchFor<AudioFiltersManager>(self));
}

void CharacterManager::OnFrame() {
    if (const Engine::CapsuleMover* mover = characterController.Get()) {
        isGrounded = mover->IsGrounded();
        velocity = mover->Velocity();
    } else if (const Engine::Rigidbody* body = attachedBody.Get()) {
        velocity = body->Velocity();
    }
    // Both flags start false, so a body already standing on the ground in its first frame raises
    // onLand once.
    if (previouslyGrounded && !isGrounded) {
        onJump.Invoke();
    } else if (!previouslyGrounded && isGrounded) {
        onLand.Invoke();
    }
    // Must follow the comparison; stored earlier, the two flags would be equal and neither event
    // would fire.
    previouslyGrounded = isGrounded;
}

void CharacterManager::AddLookValue(float vertical, float horizontal) {
    if (CharacterInput* input = characterInput.Get()) input->AddLookValue({vertical, horizontal});
}

// Asks the mover or body directly instead of reading `velocity`, so the answer does not depend on
// whether OnFrame has run yet. A magnitude is not negative, so this tests for exactly zero and the
// slightest drift counts as moving.
bool CharacterManager::IsVelocityZero() const {
    if (const Engine::CapsuleMover* mover = characterController.Get())
        return mover->Velocity().Magnitude() <= 0.0f;
    if (const Engine::Rigidbody* body = attachedBody.Get()) return body->Velocity().Magnitude() <= 0.0f;
    return true;
}

}  // namespace Quenra::Vexhold

/*
 * The animator and physics take turns posing the body: the list of bodies is gathered at creation,
 * and both switches go through SetKinematic.
 */
#include "GameAssets/Scripts/Animations/RagdollController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Animations::RagdollController)

namespace Morvent::Animations {

void RagdollController::OnCreate() {
    if (animationController.Get() == nullptr)
        animationController = Engine::Ref<Engine::Animator>(Owner()->GetComponent<Engine::Animator>());
    // Emptied first, so a repeated call cannot list a body twice.
    rigidbodies.clear();
    for (Engine::Rigidbody* body : Owner()->GetComponentsInChildren<Engine::Rigidbody>(true))
        rigidbodies.emplace_back(body);
    SetKinematic(true);
}

void RagdollController::SetKinematic(bool value) {
    for (const Engine::Ref<Engine::Rigidbody>& body : rigidbodies) {
        // An empty reference is skipped and the remaining bodies still switch.
        if (Engine::Rigidbody* b = body.Get()) b->SetIsKinematic(value);
    }
}

void RagdollController::Activate() {
    if (Engine::Animator* animator = animationController.Get()) animator->SetEnabled(false);
    SetKinematic(false);
}

// Mirrors Activate in reverse: physics lets go before the animator is enabled, so the two do not
// drive the bodies together.
void RagdollController::Restore() {
    SetKinematic(true);
    if (Engine::Animator* animator = animationController.Get()) animator->SetEnabled(true);
}

}  // namespace Morvent::Animations

/*
 * Collects the physics bodies once at OnFirstFrame, and each later switch walks that same list.
 * The animator and the bones change together, so that only one of them drives the pose. Physics
 * bodies added below the object later are not part of the switch.
 */
#include "Vexhold/Scripts/Health/Ragdoll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Ragdoll)

namespace Quenra::Vexhold {

void Ragdoll::OnFirstFrame() {
    controller = InterfaceRef<ICharacterController>(Owner()->GetComponent<ICharacterController>());
    rigidbodies.clear();
    for (Engine::Rigidbody* body : Owner()->GetComponentsInChildren<Engine::Rigidbody>()) {
        rigidbodies.emplace_back(body);
    }
    // An authored animator wins; the fallback looks only on the own object, not on its children.
    if (animator.Get() == nullptr)
        animator = Engine::Ref<Engine::Animator>(Owner()->GetComponent<Engine::Animator>());
    for (const auto& body : rigidbodies) {
        if (body.Get() != nullptr && body->Owner() != Owner()) body->SetIsKinematic(true);
    }
    Disable();
}

void Ragdoll::Disable() {
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(true);
    for (const auto& ref : rigidbodies) {
        Engine::Rigidbody* body = ref.Get();
        if (body == nullptr || body->Owner() == Owner()) continue;
        body->SetIsKinematic(true);
        body->SetInterpolation(Engine::RigidbodyInterpolation::None);
        body->SetCollisionDetection(Engine::CollisionDetectionMode::Discrete);
    }
}

void Ragdoll::SetPhysical(Engine::Rigidbody& body) {
    body.SetIsKinematic(false);
    body.SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
    body.SetCollisionDetection(Engine::CollisionDetectionMode::ContinuousSpeculative);
}

void Ragdoll::Enable(const Engine::Vector3& deathForce) {
    // Left on, the animator would keep writing the bone poses and work against the physics.
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
    for (const auto& ref : rigidbodies) {
        Engine::Rigidbody* body = ref.Get();
        if (body == nullptr || body->Owner() == Owner()) continue;
        // Must come before AddForce, because a kinematic body does not respond to forces.
        SetPhysical(*body);
        // A velocity change ignores mass, so light and heavy bones start with the same added
        // speed.
        if (controller.Get() != nullptr) body->AddForce(deathForce, Engine::ForceMode::VelocityChange);
    }
}

void Ragdoll::Enable() {
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
    for (const auto& ref : rigidbodies) {
        if (Engine::Rigidbody* body = ref.Get()) SetPhysical(*body);
    }
}

}  // namespace Quenra::Vexhold

/*
 * Carries a throwable from the button press through cooking to the spawned object. The press reads
 * the fuse and restarts the cooking timer; the release or an expired fuse starts a routine that
 * raises the animator's throw trigger. The spawn itself waits for the clip's event, which
 * ThrowableEvents forwards to Throw, and there cookingTimer and maxCookingTime, kept since the
 * press, set the fuse that is left.
 */
#include "Vexhold/Scripts/Weapons/Throwable.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::Throwable)
ENGINE_COMPONENT(Quenra::Vexhold::ThrowableEvents)

namespace Quenra::Vexhold {

void Throwable::OnCreate() {
    Setup(itemName, replacement, this);
}

void Throwable::OnFirstFrame() {
    ItemInput* input = GetItemInput();
    if (input == nullptr) return;
    input->throwAction.performed.Add(this, &Throwable::OnThrowPressed);
    input->throwAction.cancelled.Add(this, &Throwable::OnThrowReleased);
    if (!input->throwAction.IsEnabled()) input->throwAction.Enable();
    // Records that the handlers were added, so OnDestroy skips the removal when there was no input
    // to subscribe to.
    subscribed = true;
}

void Throwable::OnDestroy() {
    if (!subscribed) return;
    if (ItemInput* input = GetItemInput()) {
        input->throwAction.performed.Remove(this, &Throwable::OnThrowPressed);
        input->throwAction.cancelled.Remove(this, &Throwable::OnThrowReleased);
    }
}

void Throwable::OnThrowPressed() {
    float fuse = 0.0f;
    // Without a template, or when it yields no delay, the previous maxCookingTime stays in force.
    if (throwableItem != nullptr && Explosive::TemplateDelay(*throwableItem, fuse)) maxCookingTime = fuse;
    cookingTimer = 0.0f;
    if (Engine::Animator* animator = GetAnimator()) animator->SetTrigger("Trigger");
}

void Throwable::OnThrowReleased() {
    PerformThrow();
}

void Throwable::OnFrame() {
    const ItemInput* input = GetItemInput();
    if (input != nullptr && input->dropInput) {
        const float force = GetInventory() != nullptr ? GetInventory()->DropForce() : 1.0f;
        Drop(Engine::Vector3::Down() * force, Engine::Vector3::Up() * (3.0f * force), nullptr);
    }
    if (input != nullptr && input->throwAction.IsPressed() && canCook) cookingTimer += Engine::Time::Delta();
    // The fuse has run out in the hand.
    if (cookingTimer >= maxCookingTime) PerformThrow();
}

void Throwable::OnPhysicsStep() {
    if (Engine::Animator* animator = GetAnimator()) {
        // Clearing both triggers here keeps one that no transition consumed from firing later.
        animator->ResetTrigger("Trigger");
        animator->ResetTrigger("Throw");
    }
}

void Throwable::PerformThrow() {
    Engine::Animator* animator = GetAnimator();
    // Without an animator the sequence could only end by setting a trigger nobody reads.
    if (animator == nullptr || !animator->IsInState(triggerStateName, 0)) return;
    Engine::StartRoutine(this, ThrowSequence());
}

Engine::Routine Throwable::ThrowSequence() {
    float waited = 0.0f;
    // With the default 0.75, a release after 0.5 seconds of cooking still waits a full 0.75, while
    // one after 1 second goes straight to the trigger.
    while (waited < minimumTriggerTime && cookingTimer < minimumTriggerTime) {
        co_await Engine::Wait::NextFrame();
        waited += Engine::Time::Delta();
    }
    if (Engine::Animator* animator = GetAnimator()) animator->SetTrigger("Throw");
}

void Throwable::Throw() {
    const Engine::Transform* point = throwPoint.Get();
    if (throwableItem == nullptr || point == nullptr) return;
    Engine::SceneObject* thrown = Engine::Instantiate(throwableItem, point->Position(), point->Rotation());
    if (thrown == nullptr) return;
    if (Engine::Rigidbody* body = thrown->GetComponent<Engine::Rigidbody>()) {
        body->AddForce(point->Forward() * throwForce, Engine::ForceMode::VelocityChange);
    }
    if (Explosive* explosive = thrown->GetComponent<Explosive>()) {
        explosive->source = Engine::Ref<Actor>(GetActor());
        // A fuse of 4 seconds cooked for 1.5 leaves 2.5 on the thrown explosive.
        explosive->delay = maxCookingTime - cookingTimer;
    }
}

void ThrowableEvents::OnFirstFrame() {
    Throwable* found = Owner()->GetComponentInChildren<Throwable>(true);
    if (found == nullptr) found = Owner()->GetComponentInParent<Throwable>();
    // The search result replaces an authored reference, even when it is null.
    throwable = Engine::Ref<Throwable>(found);
}

void ThrowableEvents::Throw() {
    if (Throwable* owner = throwable.Get()) owner->Throw();
}

}  // namespace Quenra::Vexhold

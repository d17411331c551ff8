/*
 * Static helpers that hold nothing between calls: what must last, as in the double-tap test, lives
 * in the caller's variables. The pose and child helpers build on each other, the combined setters
 * going through the single ones and CreateChildren through CreateChild and Reset. Those that take
 * a transform pointer accept null and then do nothing or return null, an empty list or a zero
 * vector.
 */
#include "Vexhold/Scripts/Other/ExtensionMethods.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Dropdown.h"

namespace Quenra::Vexhold {

void ExtensionMethods::SetPosition(Engine::Transform* transform, const Engine::Vector3& position,
                                   bool local) {
    if (transform == nullptr) return;
    if (local) {
        transform->SetLocalPosition(position);
    } else {
        transform->SetPosition(position);
    }
}

void ExtensionMethods::SetRotation(Engine::Transform* transform, const Engine::Quaternion& rotation,
                                   bool local) {
    if (transform == nullptr) return;
    if (local) {
        transform->SetLocalRotation(rotation);
    } else {
        transform->SetRotation(rotation);
    }
}

void ExtensionMethods::SetPositionAndRotation(Engine::Transform* transform, const Engine::Vector3& position,
                                              const Engine::Quaternion& rotation, bool local) {
    // Both calls test for null themselves, so no test is needed here.
    SetPosition(transform, position, local);
    SetRotation(transform, rotation, local);
}

void ExtensionMethods::SetPositionAndRotation(Engine::Transform* transform, const Engine::Vector3& position,
                                              const Engine::Vector3& eulerAngles, bool local) {
    SetPositionAndRotation(transform, position, Engine::Quaternion::Euler(eulerAngles), local);
}

// Works in local space, so a parented transform lands on its parent's pose, not at the world
// origin.
void ExtensionMethods::Reset(Engine::Transform* transform) {
    if (transform == nullptr) return;
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3::One());
}

Engine::Transform* ExtensionMethods::CreateChild(Engine::Transform* transform) {
    return CreateChild(transform, "Object");
}

Engine::Transform* ExtensionMethods::CreateChild(Engine::Transform* transform, const std::string& name) {
    // CreateChildren relies on this null result to end its loop.
    if (transform == nullptr) return nullptr;
    Engine::Transform* child = Engine::SceneObject::Create(name, transform->Owner())->GetTransform();
    Reset(child);
    return child;
}

// For the names a, b, c, parentAll builds the chain transform/a/b/c; without it all three are
// siblings directly under transform.
std::vector<Engine::Transform*> ExtensionMethods::CreateChildren(Engine::Transform* transform,
                                                                 const std::vector<std::string>& names,
                                                                 bool parentAll) {
    std::vector<Engine::Transform*> created;
    Engine::Transform* parent = transform;
    for (const std::string& name : names) {
        Engine::Transform* child = CreateChild(parentAll ? parent : transform, name);
        // A null transform fails at the first name, so the returned list is empty.
        if (child == nullptr) break;
        created.push_back(child);
        parent = child;
    }
    return created;
}

void ExtensionMethods::ClearChildren(Engine::Transform* transform) {
    if (transform == nullptr) return;
    const Engine::SceneObject* owner = transform->Owner();
    // The forward walk relies on Destroy leaving the child list unchanged until the loop ends; if
    // children left it at once, every second one would be skipped.
    for (int i = 0; i < owner->ChildCount(); ++i) Engine::Destroy(owner->Child(i));
}

Engine::Vector3 ExtensionMethods::GetDirection(const Engine::Transform* transform,
                                               Vector3Direction direction) {
    if (transform == nullptr) return Engine::Vector3::Zero();
    switch (direction) {
        case Vector3Direction::forward:
            return transform->Forward();
        case Vector3Direction::back:
            return -transform->Forward();
        case Vector3Direction::right:
            return transform->Right();
        case Vector3Direction::left:
            return -transform->Right();
        case Vector3Direction::up:
            return transform->Up();
        case Vector3Direction::down:
            return -transform->Up();
    }
    // Reached only by a value outside the six names. With no default case in the switch, a
    // compiler can warn when a new direction is not handled.
    return Engine::Vector3::Zero();
}

bool ExtensionMethods::IsVelocityZero(const Engine::CapsuleMover& mover) {
    // A magnitude is never negative, so this is an exact zero test: a drift of 0.001 already
    // counts as moving.
    return mover.Velocity().Magnitude() <= 0.0f;
}

bool ExtensionMethods::IsVelocityZero(const Engine::Rigidbody& body) {
    return body.Velocity().Magnitude() <= 0.0f;
}

void ExtensionMethods::AddOption(Engine::Dropdown& dropdown, const std::string& option) {
    dropdown.AddOption(option);
}

// Needs a call every frame, since a press is seen only in the frame it is performed. The caller
// keeps target and lastClickTime between calls, one pair per action.
void ExtensionMethods::HasDoupleClicked(const Engine::InputAction& action, bool& target, float& lastClickTime,
                                        float maxClickTime) {
    if (action.WasPerformedThisFrame()) {
        const float now = Engine::Time::Now();
        // With maxClickTime 0.3, presses at 2.0 and 2.2 s give 0.2 < 0.3 and set target; a second
        // press at 2.5 s would not. As each press moves lastClickTime, a third at 2.3 s counts as
        // well.
        target = now - lastClickTime < maxClickTime;
        lastClickTime = now;
    }
    // Runs after the press test so that a release wins: target stays true only while the second
    // press is held.
    if (!action.IsPressed()) target = false;
}

std::string ExtensionMethods::GetDetails(const Engine::Resolution& resolution) {
    const Engine::RefreshRate rate = resolution.refreshRate;
    // Integer division drops the fraction, so 60000 / 1001 (about 59.94) reads 59. A zero
    // denominator gives 0 instead of dividing by zero.
    const unsigned hertz = rate.denominator == 0 ? 0u : rate.numerator / rate.denominator;
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height) + " " +
           std::to_string(hertz) + "Hz";
}

bool ExtensionMethods::IsPlaying(const Engine::Animator& animator, std::string_view stateName) {
    return animator.IsInState(stateName, 0);
}

}  // namespace Quenra::Vexhold

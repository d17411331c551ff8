/*
 * Switches a character's limbs between animation and physics, and can rebuild a joint chain around
 * a chosen limb. BodyPart caches the limb's components in Init, which Ragdoll runs at creation;
 * the later operations work on those cached references. Every pass over the limbs starts from
 * LiveParts, so destroyed ones drop out. For author set-up, CreateBodyParts only adds components,
 * and GetComponents must run after it to put them in the list.
 */
#include "DevTools/MyTools/Ragdoll.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(BodyPart)
ENGINE_COMPONENT(Ragdoll)

void BodyPart::Init() {
    _joint = Engine::Ref<Engine::CharacterJoint>(Owner()->GetComponent<Engine::CharacterJoint>());
    limbBody = Engine::Ref<Engine::Rigidbody>(Owner()->GetComponent<Engine::Rigidbody>());
    limbCollider = Engine::Ref<Engine::Collider>(Owner()->GetComponent<Engine::Collider>());
    // Clears the link from an earlier Init. It stays empty when the connected body has no
    // BodyPart, and Ragdoll then treats the joint as unconnected.
    connectedBodyPart.Reset();
    if (Engine::CharacterJoint* joint = _joint.Get()) {
        if (Engine::Rigidbody* connected = joint->ConnectedBody()) {
            connectedBodyPart = Engine::Ref<BodyPart>(connected->Owner()->GetComponent<BodyPart>());
        }
    }
}

void BodyPart::SetConnectedBodyPart(BodyPart* part) {
    // HaveJoint is false for a joint that is being destroyed, so a call after DestroyJoint adds a
    // new joint instead of reusing the old one.
    if (!HaveJoint())
        _joint = Engine::Ref<Engine::CharacterJoint>(Owner()->AddComponent<Engine::CharacterJoint>());
    _joint->SetConnectedBody(part != nullptr ? part->LimbBody() : nullptr);
    connectedBodyPart = Engine::Ref<BodyPart>(part);
}

void BodyPart::DestroyJoint() {
    if (Engine::CharacterJoint* joint = _joint.Get()) Engine::Destroy(joint);
}

void Ragdoll::OnCreate() {
    for (BodyPart* part : LiveParts()) {
        // Init comes first because SetPartPhysics reads the collider and body that it caches.
        part->Init();
        SetPartPhysics(*part, false);
    }
}

std::vector<BodyPart*> Ragdoll::LiveParts() const {
    std::vector<BodyPart*> parts;
    for (const Engine::Ref<BodyPart>& ref : _bodyParts) {
        if (ref.IsAlive()) parts.push_back(ref.Get());
    }
    return parts;
}

void Ragdoll::SetPartPhysics(BodyPart& part, bool simulated) {
    if (Engine::Collider* collider = part.LimbCollider()) {
        // Going to physics also enables a collider that was switched off; freezing leaves the
        // enabled state alone.
        if (simulated) collider->SetEnabled(true);
        collider->SetIsTrigger(!simulated);
    }
    if (Engine::Rigidbody* body = part.LimbBody()) body->SetIsKinematic(!simulated);
}

void Ragdoll::DropUnconnectedJoint(BodyPart& part) {
    // A joint without a connected part would pin the limb to the world or to a body outside the
    // ragdoll, so it could not fall with the rest.
    if (part.HaveJoint() && part.ConnectedBodyPart() == nullptr) part.DestroyJoint();
}

void Ragdoll::Activate() {
    // The animator stops before the limbs become dynamic, otherwise it would keep writing poses
    // over the simulated ones. The main collider goes too, so the solid limbs do not collide with
    // it.
    if (Engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (Engine::Collider* collider = _mainCollider.Get()) collider->SetEnabled(false);
    if (Engine::Rigidbody* body = _mainBody.Get()) body->SetIsKinematic(true);
    const std::vector<BodyPart*> parts = LiveParts();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) DropUnconnectedJoint(**it);
    for (BodyPart* part : parts) SetPartPhysics(*part, true);
}

void Ragdoll::RemoveBodyParts() {
    const std::vector<BodyPart*> parts = LiveParts();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        DropUnconnectedJoint(**it);
        // Destroys the BodyPart component only; the limb's object, body, collider and any
        // connected joint remain. The joint check comes first because it reads this component.
        Engine::Destroy(*it);
    }
}

void Ragdoll::FreezeRagdoll() {
    for (BodyPart* part : LiveParts()) SetPartPhysics(*part, false);
}

void Ragdoll::FreezeClosestPart(const Engine::Collider* collider) {
    const std::vector<BodyPart*> parts = LiveParts();
    if (collider == nullptr || parts.empty()) return;

    BodyPart* best = parts.front();
    // Starting at infinity lets the first part with a body win. If no part has one, the first part
    // in the list stays chosen.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (BodyPart* part : parts) {
        const Engine::Rigidbody* body = part->LimbBody();
        if (body == nullptr) continue;
        const Engine::Vector3 position = body->Position();
        const float distance = (position - collider->ClosestPoint(position)).SqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = part;
        }
    }

    // The whole chain is collected before any joint changes, because SetConnectedBodyPart
    // overwrites the links followed here.
    std::vector<BodyPart*> chain = {best};
    for (BodyPart* next = best->ConnectedBodyPart(); next != nullptr; next = next->ConnectedBodyPart()) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) break;  // a loop of connections
        chain.push_back(next);
    }
    if (chain.size() < 2) return;

    // Reverses the chain: hand, forearm, upper arm becomes a hand held in the world, the forearm
    // connected to the hand and the upper arm to the forearm. The hand moves beside the forearm in
    // the hierarchy, keeping its world pose, so a forearm above it no longer carries it along.
    chain[0]->SetConnectedBodyPart(nullptr);
    chain[0]->Owner()->SetParent(chain[1]->Owner()->Parent(), true);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        chain[i]->SetConnectedBodyPart(chain[i - 1]);
        if (Engine::Rigidbody* body = chain[i]->LimbBody()) body->SetIsKinematic(true);
    }
}

void Ragdoll::GetComponents() {
    _animator = Engine::Ref<Engine::Animator>(Owner()->GetComponentInChildren<Engine::Animator>(true));
    _mainCollider = Engine::Ref<Engine::Collider>(Owner()->GetComponent<Engine::Collider>());
    _mainBody = Engine::Ref<Engine::Rigidbody>(Owner()->GetComponent<Engine::Rigidbody>());
    // Clearing first lets the author run this again without listing a part twice.
    _bodyParts.clear();
    for (BodyPart* part : Owner()->GetComponentsInChildren<BodyPart>(true)) _bodyParts.emplace_back(part);
}

void Ragdoll::CreateBodyParts() {
    // The main body is the authored one, or the root's own before GetComponents has run.
    const Engine::Rigidbody* mainBody = _mainBody.Get();
    const Engine::Rigidbody* rootBody = Owner()->GetComponent<Engine::Rigidbody>();
    for (Engine::Rigidbody* body : Owner()->GetComponentsInChildren<Engine::Rigidbody>(true)) {
        if (body == mainBody || body == rootBody || body->Owner()->GetComponent<BodyPart>() != nullptr)
            continue;
        body->Owner()->AddComponent<BodyPart>();
    }
}

#pragma once
// A ragdoll of BodyPart limbs on a character's root: the limbs follow the animation as kinematic
// triggers until Activate() hands them to physics. Set up by the author with GetComponents() and
// CreateBodyParts().
//
// - Creation: each part is initialised; its collider becomes a trigger and its body kinematic.
// - Activate: disables the animator and the main collider, makes the main body kinematic, destroys the
//   joints of parts (last to first) that connect to no part, then makes every part's collider solid and
//   its body dynamic.
// - RemoveBodyParts: last to first, drops unconnected joints as above, then destroys the BodyPart.
// - FreezeRagdoll: every part back to a kinematic trigger.
// - FreezeClosestPart(collider): the part whose body is nearest the collider (squared distance to the
//   collider's closest point; ties keep the earlier part) becomes the root of its joint chain: it loses
//   its connection (its joint then holds it in place) and moves under the parent of the next link; each
//   further link is connected to the one before it and made kinematic. A chain of one part, a ragdoll
//   without parts and a null collider change nothing; a chain that loops back ends at the repeat.

#include <vector>

#include "DevTools/MyTools/BodyPart.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class Ragdoll : public Engine::Component {
public:
    Ragdoll() { SkipFrameCalls(); }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Activate", &Ragdoll::Activate);
        t.Add("RemoveBodyParts", &Ragdoll::RemoveBodyParts);
        t.Add("FreezeRagdoll", &Ragdoll::FreezeRagdoll);
        t.Add("GetComponents", &Ragdoll::GetComponents);
        t.Add("CreateBodyParts", &Ragdoll::CreateBodyParts);
    }

    const std::vector<Engine::Ref<BodyPart>>& BodyParts() const { return _bodyParts; }
    Engine::Collider* MainCollider() const { return _mainCollider.Get(); }

    void Activate();
    void RemoveBodyParts();
    void FreezeRagdoll();
    void FreezeClosestPart(const Engine::Collider* collider);
    // Author set-up: the first animator of the root and its children, the root's own collider and body,
    // and every BodyPart of the root and its children (inactive ones included), in hierarchy order.
    void GetComponents();
    // Author set-up: a BodyPart on the object of every rigid body of the root and its children except the
    // main body and the root's own (objects that have one keep it).
    void CreateBodyParts();

    template <class V>
    void Fields(V& v) {
        v("_animator", _animator);
        v("_mainCollider", _mainCollider);
        v("_mainBody", _mainBody);
        v("_bodyParts", _bodyParts);
    }

    // Authored.
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Collider> _mainCollider;
    Engine::Ref<Engine::Rigidbody> _mainBody;
    std::vector<Engine::Ref<BodyPart>> _bodyParts;  // hierarchy order

protected:
    void OnCreate() override;

private:
    // The live parts, in order (parts destroyed meanwhile are skipped).
    std::vector<BodyPart*> LiveParts() const;
    static void SetPartPhysics(BodyPart& part, bool simulated);
    static void DropUnconnectedJoint(BodyPart& part);
};

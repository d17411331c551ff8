#pragma once
// What the physics world tells components: contacts between colliders, trigger overlaps and capsule
// mover hits. A component receives them by inheriting the interface and overriding what it needs; the
// world finds receivers with dynamic_cast among the enabled components of the objects concerned.
//
// Contact and trigger calls run after each physics step, pair by pair in ascending collider-id order
// (lower id first, then higher), each pair to the collider's own object and then, when different, to the
// object of its attached rigid body. Changes made inside them take effect in the next step.

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;
class CapsuleMover;

struct ContactPoint {
    Vector3 point;         // world space, midway between the two surfaces
    Vector3 normal;        // unit, pointing from the other collider toward the receiving one
    float separation = 0;  // metres; negative while the shapes overlap
};

// One contact pair seen from the receiving side. The pointers are valid during the call; on exit the
// other collider may already be gone (null).
struct Contact {
    Collider* ownCollider = nullptr;
    Collider* collider = nullptr;   // the other collider
    SceneObject* object = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;    // the other collider's attached rigid body, or null
    std::vector<ContactPoint> points;  // empty on exit
    Vector3 normal;                    // average of the points' normals (unit), zero on exit
    Vector3 relativeVelocity;          // other body's velocity minus the receiver's, before the step (m/s)
};

// Collisions of pairs where at least one side is a dynamic rigid body (capsule movers count as a side).
struct IContactReceiver {
    virtual ~IContactReceiver() = default;
    virtual void OnContactEnter(const Contact& /*contact*/) {}
    virtual void OnContactStay(const Contact& /*contact*/) {}
    virtual void OnContactExit(const Contact& /*contact*/) {}
};

// Overlaps of a trigger collider with a non-trigger collider, when one of the two belongs to a rigid body
// or is a capsule mover. Stay comes every step of the overlap, the first one included. Exit also comes
// when either collider is disabled, deactivated or destroyed; `other` is then null when it is gone.
struct ITriggerReceiver {
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

// Where a capsule mover touched something during one Move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when `flags` holds any bit of `test`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags test) {
    return (static_cast<int>(flags) & static_cast<int>(test)) != 0;
}

struct MoverHit {
    CapsuleMover* mover = nullptr;
    Collider* collider = nullptr;  // what was touched
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // attached rigid body of the touched collider, or null
    Vector3 point;                   // world space, on the touched surface
    Vector3 normal;                  // unit, from the surface toward the mover
    Vector3 moveDirection;           // unit direction of the displacement asked of Move
    float moveLength = 0;            // length of that displacement (m)
};

// Called synchronously inside CapsuleMover::Move, once per collider touched in that move (ground
// included), after the mover has been placed and before Move returns.
struct IMoverHitReceiver {
    virtual ~IMoverHitReceiver() = default;
    virtual void OnMoverHit(const MoverHit& hit) = 0;
};

}  // namespace Engine

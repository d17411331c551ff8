/*
 * Bridges a scene component and its Bullet body. Enabling asks the physics world to add a body,
 * and the shared record then links the two until disable or destruction removes it. Setters keep
 * their values in the component, and some then have the record's owner rebuild the body or reapply
 * its settings. Force and velocity calls first go through a helper that flushes pending changes
 * and yields a body only if it is in the world and not kinematic. Velocity and pose reads use the
 * body when it is usable, and otherwise fall back to stored velocities or the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicsInternal.h"

ENGINE_COMPONENT(Engine::Rigidbody)

namespace Engine {
namespace {

// The Bullet body when it takes forces: in the world and dynamic.
btRigidBody* DynamicBody(const Rigidbody& rb) {
    BodyRecord* r = rb.record;
    if (!r) return nullptr;
    // Flush pending changes first so the caller acts on the current body. The record is read and
    // tested again afterwards, so a pointer taken before the flush must not be reused.
    if (r->dirty) {
        r->impl->Flush();
        r = rb.record;
        if (!r) return nullptr;
    }
    if (!r->inWorld || r->kinematic || !r->body) return nullptr;
    return r->body.get();
}

// World inertia tensor times a vector (kg m^2 * rad/s^2 gives N m).
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& v) {
    // Bullet stores the inverse inertia, so each axis is inverted back: 0.5 becomes 2, and 3
    // rad/s^2 about that axis needs 6 N m. An inverse of 0 means the axis cannot be turned; it
    // maps to 0, which avoids a division by zero and gives no torque there.
    btVector3 inv = body.getInvInertiaDiagLocal();
    btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                   inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // Vector times matrix multiplies by the transpose, which for a rotation is its inverse.
    btVector3 local = v * basis;  // into the principal frame
    return basis * (local * diag);
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (record) record->impl->RemoveBody(record);
}

void Rigidbody::OnEnable() {
    RequirePhysics().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (!record) return;
    // Save the velocities before RemoveBody, while the body can still be read; Velocity() and
    // AngularVelocity() return these copies once no body is in the world.
    if (record->body && record->inWorld) {
        pendingVelocity = FromBt(record->body->getLinearVelocity());
        pendingAngularVelocity = FromBt(record->body->getAngularVelocity());
    }
    record->impl->RemoveBody(record);
}

void Rigidbody::SetMass(float value) {
    // Keeps the mass above zero, since Bullet treats a mass of 0 as static: SetMass(0) stores
    // 0.0001.
    mass = std::max(value, 1e-4f);
    if (record) {
        record->impl->InvalidateBody(this);
    }
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (record) {
        record->impl->ApplyBodySettings(record);
        // A sleeping body is not integrated, so it would not react to the gravity change until
        // something woke it.
        if (record->body) record->body->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (record) {
        record->impl->InvalidateBody(this);
    }
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode value) {
    collisionDetection = value;
    if (record) {
        record->impl->ApplyBodySettings(record);
    }
}

Vector3 Rigidbody::Velocity() const {
    if (record && record->body && record->inWorld) return FromBt(record->body->getLinearVelocity());
    return pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    // Kinematic bodies ignore the call entirely; not even the pending value changes.
    if (isKinematic) return;
    if (btRigidBody* body = DynamicBody(*this)) {
        body->setLinearVelocity(ToBt(value));
        body->activate(true);
    } else {
        pendingVelocity = value;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (record && record->body && record->inWorld) return FromBt(record->body->getAngularVelocity());
    return pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (isKinematic) return;
    if (btRigidBody* body = DynamicBody(*this)) {
        body->setAngularVelocity(ToBt(value));
        body->activate(true);
    } else {
        pendingAngularVelocity = value;
    }
}

Vector3 Rigidbody::Position() const {
    if (record && record->body && record->inWorld && !record->dirty)
        return FromBt(record->ObjectPose().getOrigin());
    return GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    if (record && record->body && record->inWorld && !record->dirty) {
        return FromBt(record->ObjectPose().getRotation());
    }
    return GetTransform()->Rotation();
}

void Rigidbody::SetPosition(const Vector3& value) {
    // The Transform is written first because SyncBody is given no pose. While the record is dirty
    // only the Transform changes, and Position() reads from there too.
    GetTransform()->SetPosition(value);
    if (record && record->body && record->inWorld && !record->dirty) {
        // Teleport now so reads and queries see it before the next step.
        record->impl->SyncBody(record);
    }
}

void Rigidbody::SetRotation(const Quaternion& value) {
    GetTransform()->SetRotation(value);
    if (record && record->body && record->inWorld && !record->dirty) {
        record->impl->SyncBody(record);
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (record && record->body && record->inWorld && !record->dirty) {
        return FromBt(record->body->getCenterOfMassPosition());
    }
    return GetTransform()->Position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // With no dynamic body the force is dropped, not stored as SetVelocity does with its value.
    btRigidBody* body = DynamicBody(*this);
    if (!body) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass when it integrates, so multiplying here cancels it: 3 m/s^2
            // on 2 kg is applied as 6 N.
            body->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(Rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = DynamicBody(*this);
    if (!body) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // The rotational counterpart of multiplying by mass; inertia differs by axis, so it
            // takes a tensor product.
            body->applyTorque(InertiaTimes(*body, t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(Rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* body = DynamicBody(*this);
    if (!body) return;
    btVector3 f = ToBt(force);
    // Bullet expects the offset from the centre of mass in world axes, not a world point.
    btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // An impulse of velocity times mass gives the requested linear change and also adds
            // spin from the arm: 3 m/s on 2 kg is an impulse of 6 N s.
            body->applyImpulse(f * mass, arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* body = DynamicBody(*this);
    if (!body) return;
    Vector3 com = FromBt(body->getCenterOfMassPosition());
    float distance = Vector3::Distance(com, centre);
    float magnitude = force;
    // Linear falloff: force 100 with radius 10 at distance 4 gives 60, and 0 at the edge. Beyond
    // the radius the body is neither pushed nor woken. A radius of 0 or less applies the full
    // force at any distance.
    if (radius > 0) {
        if (distance > radius) return;
        magnitude = force * (1.0f - distance / radius);
    }
    // Lowering the origin tilts the push upwards without affecting the falloff, which used the
    // real centre. With a modifier of 1 and a body 1 unit to the side at the same height, the push
    // is 45 degrees up.
    Vector3 from = centre - Vector3::Up() * upwardsModifier;
    Vector3 direction = (com - from).Normalized();
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * magnitude, mode);
}

bool Rigidbody::IsSleeping() const {
    // Reports false when there is no body in the world, so false does not prove that the body is
    // being simulated.
    return record && record->body && record->inWorld && !record->body->isActive();
}

void Rigidbody::WakeUp() {
    if (record && record->body && record->inWorld) record->body->activate(true);
}

}  // namespace Engine

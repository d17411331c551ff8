/*
 * Connects colliders to the physics world and describes their shapes to it. Enabling a collider
 * adds it to the world; disabling or destroying it takes it out through its record, and a null
 * record means there is nothing to take out. Shape setters store the value and then call
 * ShapeChanged, which raises a version number, while Shape builds a new description from the
 * current fields at each call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

ENGINE_COMPONENT(Engine::BoxCollider)
ENGINE_COMPONENT(Engine::SphereCollider)
ENGINE_COMPONENT(Engine::CapsuleCollider)
ENGINE_COMPONENT(Engine::MeshCollider)

namespace Engine {

Collider::~Collider() {
    if (record) record->impl->RemoveCollider(record);
}

void Collider::OnEnable() {
    RequirePhysics().AddCollider(this);
}

void Collider::OnDisable() {
    if (record) record->impl->RemoveCollider(record);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    // A trigger lives apart from its body's compound: re-enter the world with the new role.
    if (record) {
        // Read before the removal, because the record must not be relied on once RemoveCollider
        // has run.
        PhysicsWorldImpl* impl = record->impl;
        impl->RemoveCollider(record);
        impl->AddCollider(this);
    }
}

void Collider::ShapeChanged() {
    ++shapeVersion;
    // A resting collider is synced again only when told.
    if (record && record->Resting()) record->impl->restingStale = true;
}

int Collider::Layer() const {
    return Owner() ? Owner()->Layer() : 0;
}

Rigidbody* BodyOn(const SceneObject* object) {
    // Marked bodies count: they stay in the simulation until they are removed at the end of the frame.
    for (const auto& c : object->Components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) return rb;
    }
    return nullptr;
}

// Walks from the collider's own object up through its parents and takes the nearest body, so one
// on the object itself wins over one on a parent. The answer, null included, is kept until the
// hierarchy epoch changes, so the cache is right only if changes to parents or bodies also move
// the epoch.
Rigidbody* Collider::AttachedRigidbody() const {
    const std::uint64_t epoch = SceneObject::HierarchyEpoch();
    if (attachedEpoch == epoch) return attachedBody;
    attachedBody = nullptr;
    for (const SceneObject* o = Owner(); o && !attachedBody; o = o->Parent()) attachedBody = BodyOn(o);
    attachedEpoch = epoch;
    return attachedBody;
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Transform* t = GetTransform();
    ColliderShape shape = Shape();
    // Upright shapes take the centre as a plain world offset: an object at (5, 0, 0) with centre
    // (0, 1, 0) gives (5, 1, 0), whatever its rotation and scale.
    if (shape.upright) {
        position = t->Position() + shape.center;
        rotation = Quaternion::Identity();
        scale = Vector3::One();
        return;
    }
    position = t->TransformPoint(shape.center);
    rotation = t->Rotation();
    scale = t->LossyScale();
}

// Hands back the input point when the collider is inactive, its shape is degenerate or nothing is
// found, so getting the same point back does not prove that it touches the shape. The infinite
// limit lets the search succeed at any distance.
Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (!IsActiveAndEnabled()) return point;
    WorldShape shape = ShapeOfCollider(*this);
    if (shape.dims.degenerate) return point;
    bool found = false;
    Vector3 result = ClosestOnShape(shape, point, Mathf::Infinity, found);
    return found ? result : point;
}

// ---- shapes ----

void BoxCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void SphereCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // An axis of 5 is stored as 2 and -1 as 0.
    direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // Clamped again so that the shape stays in range even if the field was not set through
    // SetDirection.
    s.direction = std::clamp(direction, 0, 2);
    return s;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertexList, std::vector<int> indexList) {
    vertices = std::move(vertexList);
    indices = std::move(indexList);
    ShapeChanged();
}

// The description points at this collider's own lists instead of copying them, so it must not
// outlive the collider, and a later SetMesh changes what it refers to.
ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Mesh;
    s.vertices = &vertices;
    s.indices = &indices;
    return s;
}

}  // namespace Engine

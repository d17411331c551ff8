/*
 * Stores a pose as local position, rotation and scale, and derives the world matrix, rotation and
 * scale on demand. Changes mark the cached world values stale down the tree, and the next world
 * read rebuilds them, parents first. World-space setters convert into the parent's space and then
 * go through the local setters, which drop writes that change nothing. Hierarchy calls are
 * forwarded to the owning SceneObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

// Stamps for PoseStamp(): one clock for every transform, so a stamp is never reused.
std::uint64_t poseClock = 1;
// Advances with the stamp of every watched transform.
std::uint64_t watchedPoseClock = 0;

}  // namespace

std::uint64_t Transform::LatestPoseStamp() {
    return poseClock;
}

std::uint64_t Transform::WatchedPoseClock() {
    return watchedPoseClock;
}

// A stale transform has stale descendants, because UpdateWorld refreshes the parent before a child
// becomes fresh. The walk can therefore stop at a transform that is already stale, and repeated
// moves without a read in between stay cheap. With `everything` the whole subtree is visited and
// stamped regardless, as after a new parent or a replaced transform.
void Transform::WorldChanged(bool everything) {
    poseStamp = ++poseClock;
    if (poseWatched) ++watchedPoseClock;
    if (worldStale && !everything) return;
    worldStale = true;
    SceneObject* o = Owner();
    if (!o) return;
    for (const std::unique_ptr<SceneObject>& child : o->children) {
        if (Transform* t = child->GetTransform()) t->WorldChanged(everything);
    }
}

void Transform::UpdateWorld() const {
    if (localStale) {
        localMatrix = Matrix4x4::TRS(localPosition, localRotation, localScale);
        localStale = false;
    }
    if (const Transform* p = Parent()) {
        // Multiplying by a stale parent matrix would store a wrong world pose and then mark it
        // fresh.
        p->Fresh();
        worldMatrix = p->worldMatrix * localMatrix;
        worldRotation = p->worldRotation * localRotation;
        // Scales multiply axis by axis, so parent 2 and child 3 give 6. Skew from a rotated child
        // under a non-uniform parent shows only in worldMatrix.
        worldScale = Vector3::Scale(p->worldScale, localScale);
    } else {
        worldMatrix = localMatrix;
        worldRotation = localRotation;
        worldScale = localScale;
    }
    worldStale = false;
}

// Writing the value a pose already has changes nothing: no stamp, no stale descendants (animators and
// layouts write their held values every frame).
void Transform::SetLocalPosition(const Vector3& value) {
    if (value == localPosition) return;
    localPosition = value;
    LocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalized before the comparison, so a longer quaternion for the same rotation, such as (0,
    // 0, 0, 2) against (0, 0, 0, 1), counts as no change.
    const Quaternion normalized = value.Normalized();
    if (normalized == localRotation) return;
    localRotation = normalized;
    LocalChanged();
}

void Transform::SetLocalScale(const Vector3& value) {
    if (value == localScale) return;
    localScale = value;
    LocalChanged();
}

Transform* Transform::Parent() const {
    SceneObject* o = Owner();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

Vector3 Transform::StalePosition() const {
    // A root's local position is its world position, so no matrix needs rebuilding.
    if (!Parent()) return localPosition;
    return Fresh().worldMatrix.GetPosition();
}

void Transform::SetPosition(const Vector3& world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    Transform* p = Parent();
    // Solves parent * local = world for local, the reverse of the product in UpdateWorld.
    SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    return Fresh().worldScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation, Space space) {
    if (space == Space::Local) {
        // Both fields are written before a single LocalChanged, so dependents are told once.
        // Unlike the single setters, this reports a change even for an equal pose.
        localPosition = position;
        localRotation = rotation.Normalized();
        LocalChanged();
    } else {
        SetPosition(position);
        SetRotation(rotation);
    }
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - Position();
    // Nearer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (space == Space::Local) {
        // Multiplying on the right turns about the object's own axes, on the left about the world
        // axes.
        SetLocalRotation(localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Local) {
        SetLocalRotation(localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::Translate(const Vector3& offset, Space space) {
    // A local offset is rotated but not scaled: (1, 0, 0) on an unrotated object of scale 2 moves
    // it one world unit, not two.
    SetPosition(Position() + (space == Space::Local ? TransformDirection(offset) : offset));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Fresh().worldMatrix.MultiplyPoint3x4(local);
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return Rotation() * local;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return Fresh().worldMatrix.MultiplyVector(local);
}

static Vector3 DivideSafe(const Vector3& v, const Vector3& s) {
    auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// Recurses to the root first, then undoes position, rotation and scale on each level down. For an
// unrotated root at (1, 0, 0) with scale 2, world (5, 0, 0) becomes (4, 0, 0) and then (2, 0, 0).
// An axis with scale 0 yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Transform* parent = Parent();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    return DivideSafe(Quaternion::Inverse(localRotation) * (p - localPosition), localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(Rotation()) * world;
}

// Works like InverseTransformPoint but leaves positions out, since a vector has no place.
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Transform* parent = Parent();
    Vector3 v = parent ? parent->InverseTransformVector(world) : world;
    return DivideSafe(Quaternion::Inverse(localRotation) * v, localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    return Fresh().worldMatrix;
}

// Inverted anew on each call, so keep the result when converting many points.
Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

// This and the forwarding calls below need a transform that already has an owner.
int Transform::ChildCount() const {
    return Owner()->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = Owner()->Child(index);
    return c ? c->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    Owner()->SetParent(parent ? parent->Owner() : nullptr, keepWorldPose);
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = Owner()->FindChild(path);
    return o ? o->GetTransform() : nullptr;
}

Transform* Transform::Root() const {
    return Owner()->Root()->GetTransform();
}
int Transform::SiblingIndex() const {
    return Owner()->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    Owner()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    Owner()->SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    Owner()->SetAsFirstSibling();
}

// Also true for the transform itself, as IsDescendantOf starts at the object; a null ancestor
// gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && Owner()->IsDescendantOf(ancestor->Owner());
}

}  // namespace Engine

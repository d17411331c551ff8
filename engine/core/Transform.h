#pragma once
// The pose of a scene object: local position, rotation and scale relative to its parent, and the world
// pose derived from the chain of parents. Every scene object has exactly one (its first component); UI
// objects carry the derived rectangle transform instead.
//
// The world pose is cached: a pose change (or re-parenting) marks the transform and its descendants stale,
// and the next world read recomputes the chain from the nearest fresh ancestor. The local matrix is cached
// too, so a transform made stale only by an ancestor's move (a finger under an animated hand) composes
// its kept local matrix with the parent's instead of building it again. PoseStamp() tells mirrors
// of world poses (the physics world) whether anything may have moved since they last read it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class Space { Local, World };

class Transform : public Component {
public:
    Transform() { SkipFrameCalls(); }

    // Local pose.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value);

    // World pose.
    // Position and rotation answer from the cache without a call while it is fresh.
    Vector3 Position() const { return worldStale ? StalePosition() : worldMatrix.GetPosition(); }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const { return Fresh().worldRotation; }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale approximated per axis (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation,
                                Space space = Space::World);

    // World axes; back, left and down are their negations.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& direction);

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Local);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Local);
    void Translate(const Vector3& offset, Space space = Space::Local);

    // Conversions between this transform's local space and world space.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 TransformDirection(const Vector3& local) const;  // rotation only
    Vector3 TransformVector(const Vector3& local) const;     // rotation and scale
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 InverseTransformVector(const Vector3& world) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Hierarchy, forwarded to the scene object.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    Transform* Root() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Changes (grows) whenever this transform's world pose may have changed: its own pose, an ancestor's,
    // or its parent. Read after reading the world pose: a mirror that holds the stamp it read with the
    // pose knows nothing moved while the stamp stays the same.
    std::uint64_t PoseStamp() const { return poseStamp; }
    // The newest stamp of any transform: unchanged while nothing anywhere moved.
    static std::uint64_t LatestPoseStamp();
    // Mirrors that follow many transforms which rarely move (the physics world's static colliders) mark
    // them watched instead of reading every stamp: WatchedPoseClock() advances whenever a watched
    // transform's stamp does, and stands still while none of them may have moved.
    void SetPoseWatched(bool value) { poseWatched = value; }
    static std::uint64_t WatchedPoseClock();

    template <class V>
    void Fields(V& v) {
        v("localPosition", localPosition);
        v("localRotation", localRotation);
        v("localScale", localScale);
        localStale = true;
        WorldChanged();
    }

protected:
    // Called after the pose changed (rectangle transforms mark layouts dirty).
    virtual void PoseChanged() {}

private:
    friend class SceneObject;

    // Marks this transform and its descendants stale. A stale transform's descendants are all stale, so
    // the walk stops at one; `everything` walks the whole subtree (a new parent or a replaced transform).
    void WorldChanged(bool everything = false);
    void LocalChanged() {
        localStale = true;
        WorldChanged();
        PoseChanged();
    }
    void UpdateWorld() const;
    // Position() of a stale transform: a root's is its local position without an update.
    Vector3 StalePosition() const;
    const Transform& Fresh() const {
        if (worldStale) UpdateWorld();
        return *this;
    }

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    mutable Matrix4x4 localMatrix;  // TRS of the local pose while !localStale
    mutable Matrix4x4 worldMatrix;
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale;
    mutable bool worldStale = true;
    mutable bool localStale = true;
    std::uint64_t poseStamp = 1;
    bool poseWatched = false;
};

}  // namespace Engine

#pragma once
// Colliders: the shapes scene objects have in the physics world. A collider takes its object's layer and
// world scale (a zero scale on any axis makes it touch nothing) and is present while it is enabled on an
// object active in the tree. Colliders under a rigid body (on its object or a descendant) move with it
// and form one compound body; the others are static and follow their transform at every physics step.
//
// Collider ids are the components' instance ids: ascending in creation order, used for every order the
// physics world exposes.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Rigidbody;
struct ColliderRecord;

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local space, before scale.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 center;
    Vector3 size = Vector3::One();                   // box edge lengths (m)
    float radius = 0.5f;                             // sphere and capsule (m)
    float height = 2.0f;                             // capsule length end to end (m)
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;       // mesh, three per triangle
    bool upright = false;  // ignores the object's rotation and scale (capsule movers)
};

class Collider : public Component {
public:
    Collider() { SkipFrameCalls(); }
    ~Collider() override;

    // Trigger colliders report overlaps and never block or get hit by queries.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    uint64_t ColliderId() const { return InstanceId(); }
    // The owner object's layer.
    int Layer() const;
    // The rigid body on this collider's object or its nearest ancestor that has one; null when none.
    // Found once and kept until the hierarchy changes (a new parent, a component added or removed).
    Rigidbody* AttachedRigidbody() const;
    // The point of the collider (surface or inside) nearest to `point`, from the current transform;
    // `point` itself when it lies inside, or when the collider is disabled or its object inactive.
    Vector3 ClosestPoint(const Vector3& point) const;

    virtual ColliderShape Shape() const = 0;
    // World pose of the shape's frame (centre applied) and the world scale it uses.
    void ShapePose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    // Bumped by every shape setter, so the world rebuilds the shape at its next sync.
    unsigned ShapeVersion() const { return shapeVersion; }

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
    }

    // Internal to the physics module: the collider's entry in the physics world while it is present.
    ColliderRecord* record = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShapeChanged();

private:
    // Authored.
    bool isTrigger = false;
    // Runtime.
    unsigned shapeVersion = 0;
    mutable Rigidbody* attachedBody = nullptr;
    mutable std::uint64_t attachedEpoch = 0;  // the hierarchy epoch attachedBody was found in
};

// A box of `size` (m, before scale) centred at `center` in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& value);
    Vector3 Size() const { return size; }
    void SetSize(const Vector3& value);
    ColliderShape Shape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("size", size);
    }

private:
    Vector3 center;
    Vector3 size = Vector3::One();
};

// A sphere of `radius` (m, scaled by the largest axis of the world scale).
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    ColliderShape Shape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
    }

private:
    Vector3 center;
    float radius = 0.5f;
};

// A capsule along a local axis (0 x, 1 y, 2 z): `height` end to end including the caps, `radius` of the
// caps (m). The radius scales by the larger of the two other axes, the height by the axis itself; a height
// below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    // Values outside 0..2 are clamped.
    void SetDirection(int axis);
    ColliderShape Shape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }

private:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A static triangle mesh in the object's local space. A triangle's front side is the one its normal
// Cross(v1 - v0, v2 - v0) points to (clockwise winding seen from the front); rays hit front sides only.
// A mesh under a rigid body stays a separate static shape that follows its transform every step.
// Indices that are out of range or not a multiple of three make the mesh touch nothing (logged).
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }
    void SetMesh(std::vector<Vector3> vertexList, std::vector<int> indexList);
    ColliderShape Shape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("vertices", vertices);
        v("indices", indices);
    }

private:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

}  // namespace Engine

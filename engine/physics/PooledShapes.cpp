// The primitive collision shapes colliders are built with, allocated from the engine's block pool: a map's
// statics each own one and all go when it unloads.

// The pooled shape types emit the library's inline virtual functions in this file, where the compiler's
// inlining raises uninitialised-read warnings inside the library's own plane accessors (its headers,
// read before any line here). That warning is GCC's own; clang has no such group.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "engine/physics/PhysicsInternal.h"

namespace Engine {

std::unique_ptr<btCollisionShape> NewBoxShape(const btVector3& halfExtents) {
    return std::make_unique<Pooled<btBoxShape>>(halfExtents);
}

std::unique_ptr<btCollisionShape> NewSphereShape(float radius) {
    return std::make_unique<Pooled<btSphereShape>>(radius);
}

std::unique_ptr<btCollisionShape> NewCapsuleShape(int axis, float radius, float cylinder) {
    if (axis == 0) return std::make_unique<Pooled<btCapsuleShapeX>>(radius, cylinder);
    if (axis == 2) return std::make_unique<Pooled<btCapsuleShapeZ>>(radius, cylinder);
    return std::make_unique<Pooled<btCapsuleShape>>(radius, cylinder);
}

}  // namespace Engine

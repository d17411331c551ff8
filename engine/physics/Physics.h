#pragma once
// Physics queries against the running world's PhysicsWorld. Rules common to every query:
// - trigger colliders are ignored; disabled colliders and colliders of inactive objects or of objects
//   marked for destruction are never returned;
// - a mask selects the layers considered (default: every layer but IgnoreRaycast);
// - results reflect the poses of the last physics step, plus colliders added or moved since by enabling,
//   capsule mover moves or PhysicsWorld::SyncTransforms;
// - the same inputs give the same results on one machine (ties go to the lower collider id).
// Valid only while a world runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class Collider;
class Rigidbody;
class Scene;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;       // world space
    Vector3 normal;      // unit, the surface normal facing the ray
    float distance = 0;  // from the origin along the direction (m)
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's own object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigid body, or null
};

namespace Physics {

// First hit along the ray from `origin` in `direction` (normalised here) up to `maxDistance` (m;
// infinity: unbounded). A zero direction or a distance <= 0 hits nothing; a collider the origin lies
// inside is not hit; mesh colliders are hit on their front sides only.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::DefaultQuery());
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
             LayerMask mask = LayerMask::DefaultQuery());
// Every collider the ray enters (its first entry each), same rules, in ascending collider id: not sorted
// by distance.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance = Mathf::Infinity,
                                   LayerMask mask = LayerMask::DefaultQuery());
// The hits of the unbounded RaycastAll(origin, direction) whose distance is below `within` (m): the same
// colliders with the same distances, in ascending collider id, found without walking the ray past about
// twice `within`. For callers that walk an unbounded ray's hits nearest first and are mostly decided near
// the origin (sight lines); sorted by distance, these hits are that walk's start.
std::vector<RaycastHit> RaycastAllNearerThan(const Vector3& origin, const Vector3& direction, float within,
                                             LayerMask mask = LayerMask::DefaultQuery());
// A sphere of `radius` swept along the ray; the first collider it touches. Colliders it overlaps at the
// start are not reported. A radius <= 0 casts a ray.
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::DefaultQuery());
// Every collider whose shape touches or lies inside the sphere, once each, in ascending collider id.
// Scene queries (ray casts, sphere casts and overlaps) answered since start; benchmarks report it to show
// the work a run did.
long long QueryCount();

std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                     LayerMask mask = LayerMask::DefaultQuery());

Vector3 Gravity();
void SetGravity(const Vector3& value);
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);

// World-space triangles of the enabled, non-trigger colliders without a rigid body (capsule movers
// excluded) on active objects of `scene` whose layer is in `mask`, appended to `vertices` and `indices`
// (indices offset past the vertices already there). Boxes give 12 triangles and meshes their own;
// spheres and capsules are approximated by low polyhedra. Triangles face outward (see MeshCollider).
// Reads transforms directly; deterministic.
void CollectStaticTriangles(Scene* scene, std::vector<Vector3>& vertices, std::vector<int>& indices,
                            LayerMask mask = LayerMask::Everything());

}  // namespace Physics
}  // namespace Engine

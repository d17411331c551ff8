// Ray casts, sphere casts and sphere overlaps. The broadphase of the simulation finds candidates; the exact
// tests are our own (boxes, spheres, capsules) or Bullet's triangle tree (meshes), so the query rules
// (triggers, rays starting inside, front faces, masks, id order) hold exactly.
//
// Map: 1. shapes in the world; 2. ray tests; 3. closest points; 4. the queries.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// Unbounded rays are cut here (m): far beyond any map.
constexpr float kUnboundedLength = 1.0e5f;

float Component(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Uses the same numbering as Component (0 is x, 1 is y, anything else is z). RayBox reads a
// coordinate with one and builds the normal with the other, so the two must stay in step.
Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
}

}  // namespace

// ---- 1. Shapes in the world ----

WorldShape ShapeOfRecord(const ColliderRecord& r) {
    // The result borrows the record's vertex and index arrays and its triangle tree by pointer, so
    // it must not outlive the record or a change of its mesh.
    WorldShape s;
    btTransform t = r.WorldTransform();
    s.position = FromBt(t.getOrigin());
    s.rotation = FromBt(t.getRotation());
    s.dims = r.dims;
    if (r.mesh) {
        s.vertices = &r.meshVertices;
        s.indices = &r.meshIndices;
        // RayMesh and ClosestOnShape divide by meshScale before they search this tree, and the
        // closest-point callback multiplies by it afterwards. The tree therefore has to hold
        // unscaled vertices, which is why meshUnscaled is preferred over the simulation shape.
        const btCollisionShape* bvh = r.meshUnscaled ? r.meshUnscaled.get() : r.shape.get();
        s.bvh = static_cast<const btBvhTriangleMeshShape*>(bvh);
    }
    return s;
}

// Builds the same description straight from a collider, without a record. It sets no triangle
// tree; where bvh is null, the mesh code walks the index list instead.
WorldShape ShapeOfCollider(const Collider& c) {
    WorldShape s;
    ColliderShape shape = c.Shape();
    Vector3 scale;
    c.ShapePose(s.position, s.rotation, scale);
    ComputeDims(shape, scale, s.dims);
    if (shape.kind == ColliderShapeKind::Mesh) {
        s.vertices = shape.vertices;
        s.indices = shape.indices;
    }
    return s;
}

// ---- 2. Ray tests (in the shape's frame) ----

namespace {

// Slab test: the ray is inside the box while it is between all three pairs of faces, so the hit is
// the latest entry, provided it comes before the earliest exit. From (-5,0,0) along +x with half
// extents 1, x gives t1 = 4 and t2 = 6, so t = 4 and the normal is (-1,0,0).
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& h, float maxDistance, float& t, Vector3& n) {
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;  // inside
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        float oa = Component(o, axis), da = Component(d, axis), ha = Component(h, axis);
        // A ray parallel to this pair of faces never crosses them. It misses if it starts outside
        // them; otherwise the axis sets no limit, and skipping it avoids a division by almost
        // zero.
        if (std::fabs(da) < 1e-12f) {
            if (std::fabs(oa) > ha) return false;
            continue;
        }
        float t1 = (-ha - oa) / da, t2 = (ha - oa) / da;
        if (t1 > t2) std::swap(t1, t2);
        // The strict comparison means that a ray entering exactly through an edge or corner
        // reports the face of the lowest axis.
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    t = enter;
    n = AxisVector(enterAxis) * (Component(d, enterAxis) > 0 ? -1.0f : 1.0f);
    return true;
}

// First positive entry into a sphere, or -1.
float RaySphereEntry(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    // Solves t*t + 2bt + cc = 0, which has this short form only when d has unit length. From
    // (-5,0,0) along +x to a unit sphere at zero: b = -5, cc = 24, h = 1, so t = 5 - 1 = 4. From
    // inside the sphere the smaller root is negative, which gives -1.
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.SqrMagnitude() - r * r;
    float h = b * b - cc;
    if (h < 0) return -1;
    float t = -b - std::sqrt(h);
    return t >= 0 ? t : -1;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of no length, such as a capsule with halfSegment 0, would divide by zero below;
    // its single point is the answer.
    if (len2 <= 0) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// A capsule is a cylinder side plus two spheres, so the entry is the nearest hit among the three.
// The normal points from the nearest point of the core segment to the hit, which serves side and
// caps alike.
bool RayCapsule(const Vector3& o, const Vector3& d, const ShapeDims& dims, float maxDistance, float& t,
                Vector3& n) {
    Vector3 axis = AxisVector(dims.axis);
    Vector3 a = axis * -dims.halfSegment, b = axis * dims.halfSegment;
    float r = dims.radius;
    if ((o - ClosestOnSegment(o, a, b)).SqrMagnitude() <= r * r) return false;  // inside
    float best = Mathf::Infinity;
    // Side of the cylinder between the cap centres.
    Vector3 ba = b - a, oa = o - a;
    float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
    // For a unit d this is baba times the squared part of d across the axis. It is near zero when
    // the ray runs along the axis, where the side cannot be entered and only the caps are tested.
    float k2 = baba - bard * bard;
    if (baba > 0 && k2 > 1e-12f) {
        float k1 = baba * Vector3::Dot(oa, d) - baoa * bard;
        float k0 = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
        float h = k1 * k1 - k2 * k0;
        if (h >= 0) {
            // Entry into the infinite cylinder. With axis y, halfSegment 1, radius 0.5 and a ray
            // from (-3,0,0) along +x: k2 = 4, k1 = -12, k0 = 35, h = 4, so tc = (12 - 2) / 4 =
            // 2.5.
            float tc = (-k1 - std::sqrt(h)) / k2;
            float y = baoa + tc * bard;
            // y is the position along the axis multiplied by the segment's length, so 0 to baba is
            // the stretch between the cap centres. In the example above y = 2 of 4, the middle.
            // Entries beyond that stretch are left to the spheres.
            if (tc >= 0 && y >= 0 && y <= baba) best = tc;
        }
    }
    for (const Vector3& c : {a, b}) {
        float ts = RaySphereEntry(o, d, c, r);
        if (ts >= 0 && ts < best) best = ts;
    }
    // best is still infinite when nothing was hit, so for a finite maxDistance this covers both a
    // miss and a hit too far away.
    if (best > maxDistance) return false;
    t = best;
    Vector3 p = o + d * t;
    n = (p - ClosestOnSegment(p, a, b)).Normalized();
    return true;
}

// Keeps the nearest front-face hit from Bullet's triangle tree. The flags drop back faces and
// leave the triangle's own normal unflipped, which matches RayMeshBrute.
struct MeshRayCallback final : public btTriangleRaycastCallback {
    MeshRayCallback(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces | kF_KeepUnflippedNormal) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        if (fraction < best) {
            best = fraction;
            bestNormal = normal;
        }
        // Bullet takes the returned value as its new hit fraction, so triangles farther along the
        // ray are not reported after this one.
        return fraction;
    }
    // Real hits have fractions from 0 to 1, so a value above 1 means that nothing was hit; RayMesh
    // tests for that.
    float best = 2.0f;
    btVector3 bestNormal{0, 1, 0};
};

// Front faces: the side Cross(v1 - v0, v2 - v0) points to.
bool RayMeshBrute(const WorldShape& s, const Vector3& lo, const Vector3& ld, float& fraction, Vector3& n) {
    // `fraction` is both input and output: only hits below its incoming value count, so the caller
    // starts it above 1. The normal is returned unnormalised, and on a miss neither output
    // changes.
    const auto& v = *s.vertices;
    const auto& idx = *s.indices;
    bool hit = false;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[static_cast<size_t>(idx[i])], b = v[static_cast<size_t>(idx[i + 1])],
                c = v[static_cast<size_t>(idx[i + 2])];
        Vector3 normal = Vector3::Cross(b - a, c - a);
        float denom = Vector3::Dot(normal, ld);
        // A triangle without area has a zero normal and so a zero denom; it is skipped here before
        // the division.
        if (denom >= 0) continue;  // back face or parallel
        float f = Vector3::Dot(normal, a - lo) / denom;
        if (f < 0 || f > 1 || f >= fraction) continue;
        Vector3 p = lo + ld * f;
        // The point lies inside the triangle when it is on the inner side of all three edges. Only
        // the signs matter, so nothing is normalised, and a point exactly on an edge counts as a
        // hit.
        if (Vector3::Dot(Vector3::Cross(b - a, p - a), normal) < 0) continue;
        if (Vector3::Dot(Vector3::Cross(c - b, p - b), normal) < 0) continue;
        if (Vector3::Dot(Vector3::Cross(a - c, p - c), normal) < 0) continue;
        fraction = f;
        n = normal;
        hit = true;
    }
    return hit;
}

bool RayMesh(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& t, Vector3& n) {
    Vector3 scale = s.dims.meshScale;
    // Works in the mesh's unscaled space. Scaling changes lengths but not the fraction of the
    // segment at which a triangle is met, so the fraction carries back unchanged. With scale 2 and
    // maxDistance 100, the local segment is 50 long; a hit at local 10 has fraction 0.2 and gives
    // t = 20.
    Quaternion inv = Quaternion::Inverse(s.rotation);
    auto toLocal = [&](const Vector3& v) { return Vector3{v.x / scale.x, v.y / scale.y, v.z / scale.z}; };
    Vector3 from = toLocal(inv * (origin - s.position));
    Vector3 segment = toLocal(inv * (direction * maxDistance));
    float fraction = 2.0f;
    Vector3 localNormal;
    if (s.bvh) {
        MeshRayCallback cb(ToBt(from), ToBt(from + segment));
        const_cast<btBvhTriangleMeshShape*>(s.bvh)->performRaycast(&cb, ToBt(from), ToBt(from + segment));
        if (cb.best > 1.0f) return false;
        fraction = cb.best;
        localNormal = FromBt(cb.bestNormal);
    } else {
        if (!RayMeshBrute(s, from, segment, fraction, localNormal)) return false;
    }
    t = fraction * maxDistance;
    // Normals go back through the inverse transpose of the scale.
    Vector3 world =
        s.rotation * Vector3{localNormal.x / scale.x, localNormal.y / scale.y, localNormal.z / scale.z};
    n = world.Normalized();
    // The inverse transpose keeps the sign of the normal's dot product with the ray, even for a
    // mirrored scale, so a front-face hit already points back along the ray. The flip covers
    // rounding at grazing angles.
    if (Vector3::Dot(n, direction) > 0) n = -n;
    return true;
}

}  // namespace

// `direction` must have unit length, because the sphere and capsule formulas assume it and the
// result is a distance in metres. `maxDistance` must be finite, since the mesh test multiplies by
// it. On a miss `distance` and `normal` keep their old values.
bool RayShape(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
              float& distance, Vector3& normal) {
    if (s.dims.degenerate) return false;
    if (s.dims.kind == ColliderShapeKind::Mesh)
        return RayMesh(s, origin, direction, maxDistance, distance, normal);
    Quaternion inv = Quaternion::Inverse(s.rotation);
    // Rotating and moving the ray keeps its lengths, so the distance found in the shape's frame
    // holds in the world, and only the normal has to be rotated back.
    Vector3 o = inv * (origin - s.position);
    Vector3 d = inv * direction;
    Vector3 localNormal;
    bool hit = false;
    switch (s.dims.kind) {
        case ColliderShapeKind::Box:
            hit = RayBox(o, d, s.dims.halfExtents, maxDistance, distance, localNormal);
            break;
        case ColliderShapeKind::Sphere: {
            float r = s.dims.radius;
            if (o.SqrMagnitude() <= r * r) return false;
            float t = RaySphereEntry(o, d, Vector3::Zero(), r);
            if (t < 0 || t > maxDistance) return false;
            distance = t;
            localNormal = (o + d * t).Normalized();
            hit = true;
            break;
        }
        case ColliderShapeKind::Capsule:
            hit = RayCapsule(o, d, s.dims, maxDistance, distance, localNormal);
            break;
        case ColliderShapeKind::Mesh:
            break;
    }
    if (hit) normal = s.rotation * localNormal;
    return hit;
}

// ---- 3. Closest points ----

namespace {

Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Region tests over the triangle's Voronoi regions.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    // The order of the tests matters: a vertex region is ruled out before the edges that meet
    // there, and the interior formula is reached only when no vertex or edge region claims the
    // point.
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the position along that edge. For a
    // = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.5,-1,0): d1 = 0.5, d3 = -0.5, vc = -1, which
    // gives (0.5,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are now the unnormalised weights of the three corners; dividing by their sum
    // gives the projection of p onto the triangle's plane.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct ClosestTriangleCallback final : public btTriangleCallback {
    const WorldShape* shape = nullptr;
    Vector3 point;
    Vector3 best;
    float bestDistance2 = Mathf::Infinity;
    void processTriangle(btVector3* triangle, int, int) override {
        Consider(triangle[0], triangle[1], triangle[2]);
    }
    void Consider(const btVector3& a, const btVector3& b, const btVector3& c) {
        // Triangles are taken to world space before measuring. Under uneven scale the nearest
        // point in mesh space need not be the nearest in the world.
        auto world = [&](const btVector3& v) {
            return shape->position + shape->rotation * Vector3::Scale(FromBt(v), shape->dims.meshScale);
        };
        Vector3 q = ClosestOnTriangle(point, world(a), world(b), world(c));
        float d2 = (q - point).SqrMagnitude();
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = q;
        }
    }
};

}  // namespace

// Boxes, spheres and capsules are solid: a point inside is returned as it is, at distance zero. A
// mesh is only its surface. When `found` is false the result is the input point and means nothing.
Vector3 ClosestOnShape(const WorldShape& s, const Vector3& point, float searchRadius, bool& found) {
    found = false;
    if (s.dims.degenerate) return point;
    Quaternion inv = Quaternion::Inverse(s.rotation);
    Vector3 local = inv * (point - s.position);
    switch (s.dims.kind) {
        case ColliderShapeKind::Box: {
            const Vector3& h = s.dims.halfExtents;
            Vector3 q{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                      std::clamp(local.z, -h.z, h.z)};
            found = true;
            // Returning the input itself, rather than rotating q back, keeps an inside point free
            // of rounding, so its distance is exactly zero.
            return q == local ? point : s.position + s.rotation * q;
        }
        case ColliderShapeKind::Sphere: {
            found = true;
            float len = local.Magnitude();
            // Also handles a point at the centre, where len is 0 and the division below would
            // fail.
            if (len <= s.dims.radius) return point;
            return s.position + s.rotation * (local * (s.dims.radius / len));
        }
        case ColliderShapeKind::Capsule: {
            Vector3 axis = AxisVector(s.dims.axis);
            Vector3 c = ClosestOnSegment(local, axis * -s.dims.halfSegment, axis * s.dims.halfSegment);
            Vector3 off = local - c;
            float len = off.Magnitude();
            found = true;
            if (len <= s.dims.radius) return point;
            return s.position + s.rotation * (c + off * (s.dims.radius / len));
        }
        case ColliderShapeKind::Mesh: {
            ClosestTriangleCallback cb;
            cb.shape = &s;
            cb.point = point;
            const Vector3& sc = s.dims.meshScale;
            // `searchRadius` only narrows the tree search. An infinite radius has no usable box,
            // so it goes through every triangle instead.
            if (s.bvh && std::isfinite(searchRadius)) {
                Vector3 centre{local.x / sc.x, local.y / sc.y, local.z / sc.z};
                // The world radius is turned into mesh units per axis, with fabs because a
                // mirrored scale is negative. Radius 1 at scale 0.5 reaches 2 units in the mesh.
                Vector3 reach{searchRadius / std::fabs(sc.x), searchRadius / std::fabs(sc.y),
                              searchRadius / std::fabs(sc.z)};
                // The tree picks triangles by bounding box, so the best point may still lie beyond
                // searchRadius; the caller has to compare the distance itself, as OverlapSphere
                // does.
                s.bvh->processAllTriangles(&cb, ToBt(centre - reach), ToBt(centre + reach));
            } else if (s.vertices && s.indices) {
                const auto& v = *s.vertices;
                const auto& idx = *s.indices;
                for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                    cb.Consider(ToBt(v[static_cast<size_t>(idx[i])]),
                                ToBt(v[static_cast<size_t>(idx[i + 1])]),
                                ToBt(v[static_cast<size_t>(idx[i + 2])]));
                }
            }
            found = cb.bestDistance2 < Mathf::Infinity;
            return found ? cb.best : point;
        }
    }
    return point;
}

// ---- 4. Queries ----

namespace {

// The ray's slab-test inputs as the broadphase's own ray test takes them.
struct RaySlabs {
    btVector3 from;
    btVector3 inverseDirection;
    unsigned signs[3] = {};
    btScalar lambdaMax = 0;
    RaySlabs(const btVector3& from, const btVector3& to) : from(from) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero. signs tells the
            // box test which bound is met first on that axis: a direction of (0,0,-1) gives signs
            // 0, 0, 1.
            inverseDirection[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            signs[i] = inverseDirection[i] < 0;
        }
        // dir has unit length, so this is the length of the segment, and the box test measures in
        // the same unit.
        lambdaMax = dir.dot(to - from);
    }
};

// Appends the objects of every leaf of `tree` whose box the ray crosses. The same slab test on the same
// boxes as the broadphase's ray test, so the same leaves, without its per-node callback and box offsets
// (the ray has no thickness, so the node boxes are tested as they stand).
void CollectRayLeaves(const btDbvt& tree, const RaySlabs& ray, std::vector<const btDbvtNode*>& stack,
                      std::vector<const btCollisionObject*>& objects) {
    if (!tree.m_root) return;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(ray.from, ray.inverseDirection, ray.signs, bounds, tmin, 0, ray.lambdaMax)) continue;
        // In Bullet's tree nodes the children and the data pointer share storage, so `data` may be
        // read only on a leaf. The order of visiting does not matter, because Visible sorts the
        // result.
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else {
            auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    }
}

struct AabbCandidates final : public btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& objects;
    // Borrows the caller's list and empties it, so results of an earlier query cannot leak into
    // this one.
    explicit AabbCandidates(std::vector<const btCollisionObject*>& objects) : objects(objects) {
        objects.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Query-visible records of the candidate objects in `mask`, ascending id, once each (in the world's
// scratch list, valid until the next query).
const std::vector<ColliderRecord*>& Visible(PhysicsWorldImpl& impl,
                                            const std::vector<const btCollisionObject*>& objects,
                                            LayerMask mask) {
    std::vector<ColliderRecord*>& records = impl.queryRecords;
    records.clear();
    for (const btCollisionObject* o : objects) impl.ExpandObject(o, records);
    std::erase_if(records, [mask](const ColliderRecord* r) {
        return !PhysicsWorldImpl::QueryVisible(r) || !mask.Contains(r->collider->Layer());
    });
    // std::unique removes only neighbouring duplicates, so the sort by id must come first. The
    // same order makes query results independent of the layout of the broadphase trees.
    std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->id < b->id; });
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}

RaycastHit MakeHit(const ColliderRecord* r, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = r->collider;
    hit.object = r->collider->Owner();
    hit.transform = hit.object->GetTransform();
    hit.rigidbody = r->collider->AttachedRigidbody();
    return hit;
}

// Candidates along a ray; false when the ray is empty by the rules (zero direction, distance <= 0).
bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    // Written as a negation so that NaN is refused as well as zero and negative distances.
    if (!(maxDistance > 0)) return false;
    unit = direction.Normalized();
    if (unit == Vector3::Zero()) return false;
    // Only an infinite distance is replaced; a finite one is kept even when it is longer than
    // kUnboundedLength.
    length = std::isfinite(maxDistance) ? maxDistance : kUnboundedLength;
    return true;
}

const std::vector<ColliderRecord*>& RayRecords(PhysicsWorldImpl& impl, const Vector3& origin,
                                               const Vector3& unit, float length, LayerMask mask) {
    RaySlabs ray(ToBt(origin), ToBt(origin + unit * length));
    // The object list and the stack belong to the world and are reused between queries, so queries
    // must not overlap or run in parallel.
    std::vector<const btCollisionObject*>& objects = impl.queryObjects;
    objects.clear();
    // The broadphase keeps moving proxies in one tree and resting ones in the other.
    for (const btDbvt& tree : impl.broadphase->m_sets) CollectRayLeaves(tree, ray, impl.rayStack, objects);
    return Visible(impl, objects, mask);
}

long long queryCount = 0;

PhysicsWorldImpl& QueryWorld() {
    // Callers check their arguments first, so a query refused as empty is neither counted nor made
    // to flush.
    ++queryCount;
    PhysicsWorldImpl& impl = RequirePhysics();
    impl.Flush();
    return impl;
}

}  // namespace

namespace Physics {

long long QueryCount() {
    return queryCount;
}

// Tests every candidate and keeps the nearest, because candidates come in id order, not by
// distance. `hit` is written only when something was found.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             LayerMask mask) {
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(direction, maxDistance, unit, length)) return false;
    PhysicsWorldImpl& impl = QueryWorld();
    bool found = false;
    float best = Mathf::Infinity;
    for (ColliderRecord* r : RayRecords(impl, origin, unit, length, mask)) {
        float t = 0;
        Vector3 n;
        if (!RayShape(ShapeOfRecord(*r), origin, unit, length, t, n)) continue;
        if (t < best) {  // ties keep the lower id
            best = t;
            hit = MakeHit(r, origin + unit * t, n, t);
            found = true;
        }
    }
    return found;
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask);
}

// Hits come in ascending collider id, not by distance; a caller that needs the nearest first has
// to sort them.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   LayerMask mask) {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(direction, maxDistance, unit, length)) return hits;
    PhysicsWorldImpl& impl = QueryWorld();
    for (ColliderRecord* r : RayRecords(impl, origin, unit, length, mask)) {
        float t = 0;
        Vector3 n;
        if (RayShape(ShapeOfRecord(*r), origin, unit, length, t, n))
            hits.push_back(MakeHit(r, origin + unit * t, n, t));
    }
    return hits;
}

std::vector<RaycastHit> RaycastAllNearerThan(const Vector3& origin, const Vector3& direction, float within,
                                             LayerMask mask) {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(direction, Mathf::Infinity, unit, length) || !(within > 0)) return hits;
    PhysicsWorldImpl& impl = QueryWorld();
    // A collider entered before `within` crosses this segment well inside its end, clear of any rounding in
    // the bounding-box test there. Shapes are still tested along the unbounded length, so their distances
    // are those of RaycastAll to the last bit.
    const float search = std::min(length, 2.0f * within + 1.0f);
    for (ColliderRecord* r : RayRecords(impl, origin, unit, search, mask)) {
        float t = 0;
        Vector3 n;
        // A mesh distance is a fraction times the length passed in, so passing `search` here could
        // change its last bits. The limit is strict: with `within` 10 the broadphase looks 21 m
        // ahead, yet a hit at exactly 10 is dropped.
        if (RayShape(ShapeOfRecord(*r), origin, unit, length, t, n) && t < within)
            hits.push_back(MakeHit(r, origin + unit * t, n, t));
    }
    return hits;
}

namespace {

struct SphereSweep final : public btCollisionWorld::ClosestConvexResultCallback {
    SphereSweep(const btVector3& from, const btVector3& to, PhysicsWorldImpl& impl, LayerMask mask)
        : ClosestConvexResultCallback(from, to), impl(impl), mask(mask) {}
    // Coarse filter: an object is swept if at least one of its records is acceptable. An object
    // can hold both accepted and refused records, so addSingleResult checks again for the one
    // actually hit. The scratch list is separate from the one Visible fills.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        std::vector<ColliderRecord*>& records = impl.sweepRecords;
        records.clear();
        impl.ExpandObject(o, records);
        for (const ColliderRecord* r : records) {
            if (Accepts(r)) return true;
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* r = impl.RecordOf(result.m_hitCollisionObject, child);
        // Returning the old fraction leaves the sweep as long as it was, so a refused collider
        // does not hide an accepted one behind it.
        if (!Accepts(r) || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Must name the same hit as the fraction, point and normal that the base class stores
        // next; SphereCast reads them together.
        record = r;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool Accepts(const ColliderRecord* r) const {
        return r && PhysicsWorldImpl::QueryVisible(r) && mask.Contains(r->collider->Layer());
    }
    PhysicsWorldImpl& impl;
    LayerMask mask;
    const ColliderRecord* record = nullptr;
};

}  // namespace

bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance, LayerMask mask) {
    if (radius <= 0) return Raycast(origin, direction, hit, maxDistance, mask);
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(direction, maxDistance, unit, length)) return false;
    PhysicsWorldImpl& impl = QueryWorld();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    SphereSweep cb(from.getOrigin(), to.getOrigin(), impl, mask);
    impl.world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.record) return false;
    // The distance is how far the sphere's centre travels, while hit.point is the contact on the
    // surface. A fraction of 0.25 over 20 m gives 5, and origin + unit * 5 is the centre at
    // contact.
    float distance = cb.m_closestHitFraction * length;
    Vector3 normal = FromBt(cb.m_hitNormalWorld).Normalized();
    if (Vector3::Dot(normal, unit) > 0) normal = -normal;
    hit = MakeHit(cb.record, FromBt(cb.m_hitPointWorld), normal, distance);
    return true;
}

std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    // Refuses negative and NaN radii. Zero is allowed and finds the solid shapes that contain the
    // point.
    if (!(radius >= 0)) return out;
    PhysicsWorldImpl& impl = QueryWorld();
    AabbCandidates cb(impl.queryObjects);
    btVector3 reach(radius, radius, radius);
    impl.broadphase->aabbTest(ToBt(centre) - reach, ToBt(centre) + reach, cb);
    for (ColliderRecord* r : Visible(impl, cb.objects, mask)) {
        bool found = false;
        Vector3 q = ClosestOnShape(ShapeOfRecord(*r), centre, radius, found);
        // Touching counts as overlap. A sphere wholly inside a closed mesh, clear of its
        // triangles, does not overlap it, since meshes have no inside here.
        if (found && (q - centre).SqrMagnitude() <= radius * radius) out.push_back(r->collider);
    }
    return out;
}

Vector3 Gravity() {
    return World::Get().GetSystem<PhysicsWorld>().Gravity();
}

void SetGravity(const Vector3& value) {
    World::Get().GetSystem<PhysicsWorld>().SetGravity(value);
}

int NameToLayer(std::string_view name) {
    return World::Get().GetSystem<PhysicsWorld>().NameToLayer(name);
}

// The reference leads to the world's own storage, so a later change of that layer's name shows
// through it; copy the string to keep it.
const std::string& LayerToName(int layer) {
    return World::Get().GetSystem<PhysicsWorld>().LayerName(layer);
}

}  // namespace Physics
}  // namespace Engine

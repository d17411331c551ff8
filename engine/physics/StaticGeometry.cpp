// The static colliders of a scene as world-space triangles, for the navigation mesh baker.

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"

namespace Engine {
namespace {

// Sphere and capsule approximation: segments around the axis, rings from pole to pole.
constexpr int kSegments = 12;
constexpr int kRings = 8;  // even, so the equator is a ring

// Appends to buffers owned by the caller. Indices count from the start of `vertices`, including
// whatever it already held, so the emitters can run one after another into the same pair.
struct TriangleSink {
    std::vector<Vector3>& vertices;
    std::vector<int>& indices;

    int Add(const Vector3& v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A triangle facing away from `inside` (skipped when degenerate).
    void Triangle(int a, int b, int c, const Vector3& inside) {
        const Vector3& va = vertices[static_cast<size_t>(a)];
        const Vector3& vb = vertices[static_cast<size_t>(b)];
        const Vector3& vc = vertices[static_cast<size_t>(c)];
        Vector3 n = Vector3::Cross(vb - va, vc - va);
        // The length of the cross product is twice the area, so this drops triangles below about
        // 5e-8 square units. EmitRounded relies on it at its poles.
        if (n.SqrMagnitude() < 1e-14f) return;
        Vector3 centroid = (va + vb + vc) / 3.0f;
        // A negative dot means the normal points back toward `inside`; exchanging two corners
        // reverses it. Callers may pass either winding as long as `inside` lies behind the face.
        if (Vector3::Dot(n, centroid - inside) < 0) std::swap(b, c);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
};

void EmitBox(const WorldShape& s, TriangleSink& sink) {
    const Vector3& h = s.dims.halfExtents;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 (binary 101) gives (+h.x, -h.y, +h.z).
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = sink.Add(s.position + s.rotation * local);
    }
    // Faces as corner quads (bit 0 x, bit 1 y, bit 2 z).
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Each quad lists its corners around the perimeter, so the cut from first to third is a real
    // diagonal. The windings in the table differ; Triangle turns them outward.
    for (const auto& f : faces) {
        sink.Triangle(corner[f[0]], corner[f[1]], corner[f[2]], s.position);
        sink.Triangle(corner[f[0]], corner[f[2]], corner[f[3]], s.position);
    }
}

// A sphere split at the equator, the halves pushed apart by halfSegment along the axis (a capsule).
void EmitRounded(const WorldShape& s, TriangleSink& sink) {
    float r = s.dims.radius;
    float half = s.dims.kind == ColliderShapeKind::Capsule ? s.dims.halfSegment : 0.0f;
    int axis = s.dims.kind == ColliderShapeKind::Capsule ? s.dims.axis : 1;
    // Local frame with `up` along the axis.
    Vector3 up = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
    // A unit axis other than `up`, so that u and w span the plane of the rings. Their handedness
    // does not matter, since Triangle orients the faces.
    Vector3 u = axis == 1 ? Vector3::Right() : Vector3::Up();
    Vector3 w = Vector3::Cross(up, u);
    std::vector<std::vector<int>> rings;
    std::vector<Vector3> ringCentres;
    for (int ring = 0; ring <= kRings + 1; ++ring) {
        // Rings 0..kRings/2 form the upper half, the rest the lower one (the equator twice).
        int latitudeIndex = ring <= kRings / 2 ? ring : ring - 1;
        // With kRings = 8, index 0 is latitude 90 degrees, 4 is 0 and 8 is -90. Rings 4 and 5 both
        // get index 4 but offsets +half and -half, which forms the straight side of a capsule.
        float latitude = Mathf::Pi * 0.5f - Mathf::Pi * static_cast<float>(latitudeIndex) / kRings;
        float offset = ring <= kRings / 2 ? half : -half;
        std::vector<int> ids;
        for (int seg = 0; seg < kSegments; ++seg) {
            float longitude = 2 * Mathf::Pi * static_cast<float>(seg) / kSegments;
            Vector3 local = up * (offset + r * std::sin(latitude)) +
                            (u * std::cos(longitude) + w * std::sin(longitude)) * (r * std::cos(latitude));
            ids.push_back(sink.Add(s.position + s.rotation * local));
        }
        rings.push_back(std::move(ids));
        ringCentres.push_back(s.position + s.rotation * (up * offset));
    }
    // At the top pole a and b coincide, at the bottom c and d, so one of each pair of triangles
    // collapses and is skipped. For a sphere the band between the two equator rings collapses
    // entirely.
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        // Within a cap both centres are the same point, the centre of that hemisphere; between the
        // equator rings the midpoint is the capsule's own centre.
        Vector3 inside = (ringCentres[ring] + ringCentres[ring + 1]) * 0.5f;
        for (int seg = 0; seg < kSegments; ++seg) {
            int next = (seg + 1) % kSegments;
            int a = rings[ring][static_cast<size_t>(seg)], b = rings[ring][static_cast<size_t>(next)];
            int c = rings[ring + 1][static_cast<size_t>(next)], d = rings[ring + 1][static_cast<size_t>(seg)];
            sink.Triangle(a, b, c, inside);
            sink.Triangle(a, c, d, inside);
        }
    }
}

// Keeps the mesh's own winding and its degenerate triangles: a mesh need not have one interior
// point that its faces all turn away from, so Triangle is not used.
void EmitMesh(const WorldShape& s, TriangleSink& sink) {
    const auto& v = *s.vertices;
    const auto& idx = *s.indices;
    // Must be read before the vertices are appended: with 8 vertices already in the sink, mesh
    // index 2 becomes 10.
    int base = static_cast<int>(sink.vertices.size());
    for (const Vector3& p : v)
        sink.vertices.push_back(s.position + s.rotation * Vector3::Scale(p, s.dims.meshScale));
    // Only the sign of the product counts: (-1, 1, 1) mirrors, while (-1, -1, 1) amounts to a half
    // turn and keeps the winding.
    const Vector3& sc = s.dims.meshScale;
    // A mirroring scale turns the winding over: swap to keep the same sides in front.
    bool mirrored = sc.x * sc.y * sc.z < 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        sink.indices.push_back(base + idx[i]);
        sink.indices.push_back(base + (mirrored ? idx[i + 2] : idx[i + 1]));
        sink.indices.push_back(base + (mirrored ? idx[i + 1] : idx[i + 2]));
    }
}

void Collect(const SceneObject* o, TriangleSink& sink, LayerMask mask) {
    // This drops the whole subtree, whereas a layer outside the mask drops only the object's own
    // colliders and its children are still visited.
    if (o->IsMarked() || !o->IsActiveInTree()) return;
    if (mask.Contains(o->Layer())) {
        for (const auto& c : o->Components()) {
            auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || collider->IsMarked() || !collider->IsEnabled() || collider->IsTrigger())
                continue;
            // An attached body excludes the collider whether it is kinematic or dynamic, since
            // either can move.
            if (dynamic_cast<const CapsuleMover*>(collider) || collider->AttachedRigidbody()) continue;
            WorldShape s = ShapeOfCollider(*collider);
            if (s.dims.degenerate) continue;
            switch (s.dims.kind) {
                case ColliderShapeKind::Box:
                    EmitBox(s, sink);
                    break;
                case ColliderShapeKind::Sphere:
                case ColliderShapeKind::Capsule:
                    EmitRounded(s, sink);
                    break;
                case ColliderShapeKind::Mesh:
                    EmitMesh(s, sink);
                    break;
            }
        }
    }
    for (int i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i), sink, mask);
}

}  // namespace

namespace Physics {

// Appends without clearing, so several calls can share the buffers. A null scene leaves both
// unchanged.
void CollectStaticTriangles(Scene* scene, std::vector<Vector3>& vertices, std::vector<int>& indices,
                            LayerMask mask) {
    if (!scene) return;
    TriangleSink sink{vertices, indices};
    for (int i = 0; i < scene->RootCount(); ++i) Collect(scene->Root(i), sink, mask);
}

}  // namespace Physics
}  // namespace Engine

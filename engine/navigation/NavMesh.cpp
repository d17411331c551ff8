/*
 * Wraps one baked Detour tile and answers spatial queries on it. FromTile takes over the tile
 * bytes, loads them into a Detour mesh, attaches a query object and extracts the triangulation
 * once, so a finished NavMesh always has both. Callers usually turn a position into a polygon
 * reference with FindNearest, pass references to FindPolygonPath, and feed the resulting corridor
 * to StraightPath. The path, move, raycast and height calls share the single query object, whose
 * search scratch memory changes even though the methods are const, so calls on one mesh must not
 * overlap between threads.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <string>

#include "engine/log/Log.h"

// Reference vectors are handed to Detour as dtPolyRef arrays through data(), so both types must
// have the same size.
static_assert(sizeof(dtPolyRef) == sizeof(Engine::NavPolyRef),
              "Detour must be built with 32-bit polygon references (DT_POLYREF64 undefined).");

namespace Engine {

namespace {

// Search nodes of one path query; a 100 x 100 map has a few hundred polygons, so this never runs out.
constexpr int kQueryNodes = 4096;
// Longest polygon corridor of one path query.
constexpr int kMaxCorridor = 1024;
// Capacity of the visited-polygon buffers in MoveAlongSurface and Raycast.
constexpr int kMaxVisited = 64;

// Relies on x, y and z lying next to each other as three floats. The pointer lives only as long as
// the vector it came from.
const float* Ptr(const Vector3& v) {
    return &v.x;
}
Vector3 FromFloats(const float* f) {
    return {f[0], f[1], f[2]};
}

// Keeps the nearest polygon point by straight-line distance; equal distances keep the lower reference, so
// the result does not depend on the order the tree hands polygons over.
class NearestPolygon final : public dtPolyQuery {
public:
    // Keeps the query by reference and the centre by pointer, so both must outlive the search.
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : query(query), center(center) {}

    // Detour may call this several times per search with batches of polygons; the best match
    // carries over between calls.
    void process(const dtMeshTile* /*tile*/, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            // Off-mesh connections are links between places, not walkable surface, so they cannot
            // hold a nearest point.
            if (polys[i]->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], center, closest, nullptr))) continue;
            const float d = dtVdistSqr(center, closest);
            // With references 12 and 9 at the same distance, 9 wins whichever comes first.
            if (d < bestDistance || (d == bestDistance && refs[i] < best)) {
                bestDistance = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }

    const dtNavMeshQuery& query;
    const float* center;
    float bestDistance = FLT_MAX;
    // Zero means nothing was found, which FindNearest tests.
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};
};

}  // namespace

// Owns the Detour objects and the data derived from them, keeping Detour types out of the public
// header.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;  // every polygon carries flag 1 and area 0 (see the baker)
    NavMeshBuildSettings settings;
    NavMeshTriangulation triangulation;
    int polygonCount = 0;

    Impl() = default;
    // Copying would make two owners free the same raw pointers.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        // The query points into the mesh, so it goes first. Both calls accept null, which covers a
        // failed allocation in FromTile.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    void BuildTriangulation();
};

// Polygon vertices first (tile order), then the extra detail vertices; triangles polygon by polygon in the
// order of their detail meshes.
void NavMesh::Impl::BuildTriangulation() {
    const dtNavMesh& m = *mesh;
    const dtMeshTile* tile = m.getTile(0);
    if (!tile || !tile->header) return;
    const dtMeshHeader& h = *tile->header;
    auto& out = triangulation;
    out.vertices.reserve(static_cast<size_t>(h.vertCount + h.detailVertCount));
    for (int i = 0; i < h.vertCount; ++i) out.vertices.push_back(FromFloats(&tile->verts[i * 3]));
    for (int i = 0; i < h.detailVertCount; ++i) out.vertices.push_back(FromFloats(&tile->detailVerts[i * 3]));
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        // Detail meshes exist for ground polygons only, so an off-mesh polygon has no entry to
        // read below.
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        const dtPolyDetail& detail = tile->detailMeshes[p];
        for (int t = 0; t < detail.triCount; ++t) {
            // Each detail triangle takes four bytes: three corner indices, then edge flags that
            // the loop below leaves out.
            const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(t)) * 4];
            for (int k = 0; k < 3; ++k) {
                const int local = tri[k];
                // Corner indices below the polygon's vertex count name its own vertices; higher
                // ones name its extra detail vertices, stored after all polygon vertices. With 100
                // tile vertices, a detail base of 6 and a 4-corner polygon, local index 5 becomes
                // 100 + 6 + (5 - 4) = 107.
                const int index = local < poly.vertCount ? poly.verts[local]
                                                         : h.vertCount + static_cast<int>(detail.vertBase) +
                                                               (local - poly.vertCount);
                out.indices.push_back(index);
            }
        }
    }
}

// Consumes tileData on every outcome: it is freed here on an early failure and by the mesh
// afterwards, so the caller must not free it.
std::shared_ptr<const NavMesh> NavMesh::FromTile(unsigned char* tileData, int tileSize,
                                                 const NavMeshBuildSettings& settings) {
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (!impl->mesh || !impl->query) {
        dtFree(tileData);
        Log::Error("Navigation mesh: out of memory while creating the mesh.");
        return nullptr;
    }
    dtStatus status = impl->mesh->init(tileData, tileSize, DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        dtFree(tileData);  // init hands the data back on failure
        Log::Error("Navigation mesh: the baked tile was rejected (status " + std::to_string(status) + ").");
        return nullptr;
    }
    status = impl->query->init(impl->mesh, kQueryNodes);
    if (dtStatusFailed(status)) {
        // The mesh already owns the tile bytes here, so destroying impl releases them; freeing
        // them again would be a double free.
        Log::Error("Navigation mesh: the query could not be created (status " + std::to_string(status) +
                   ").");
        return nullptr;
    }
    // The cast selects the public const overload of getTile; Detour's non-const one is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl->mesh)->getTile(0);
    impl->polygonCount = tile && tile->header ? tile->header->polyCount : 0;
    impl->BuildTriangulation();
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const NavMesh>(new NavMesh(std::move(impl)));
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
NavMesh::~NavMesh() = default;

const NavMeshBuildSettings& NavMesh::Settings() const {
    return impl->settings;
}
int NavMesh::PolygonCount() const {
    return impl->polygonCount;
}
const NavMeshTriangulation& NavMesh::Triangulation() const {
    return impl->triangulation;
}

// On false, poly and nearest are left untouched.
bool NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, NavPolyRef& poly,
                          Vector3& nearest) const {
    NearestPolygon search(*impl->query, Ptr(point));
    impl->query->queryPolygons(Ptr(point), Ptr(halfExtents), &impl->filter, &search);
    if (!search.best) return false;
    poly = search.best;
    nearest = FromFloats(search.bestPoint);
    return true;
}

namespace {
// One counter for all meshes; it is a plain integer without synchronisation.
long long pathQueryCount = 0;
}  // namespace

long long NavMesh::PathQueryCount() {
    return pathQueryCount;
}

NavPathStatus NavMesh::FindPolygonPath(NavPolyRef start, const Vector3& startPos, NavPolyRef end,
                                       const Vector3& endPos, std::vector<NavPolyRef>& corridor) const {
    // Counted before the search, so failed and partial queries count as well.
    ++pathQueryCount;
    // Detour writes into a preallocated buffer, which is cut to the real length afterwards; a
    // failed search leaves it empty.
    corridor.assign(kMaxCorridor, 0);
    int count = 0;
    const dtStatus status = impl->query->findPath(start, end, Ptr(startPos), Ptr(endPos), &impl->filter,
                                                  corridor.data(), &count, kMaxCorridor);
    corridor.resize(dtStatusFailed(status) ? 0 : static_cast<size_t>(count));
    if (corridor.empty()) return NavPathStatus::Invalid;
    // Comparing the last polygon also catches a corridor cut off at kMaxCorridor, which ends
    // before the requested polygon.
    if (corridor.back() != end || dtStatusDetail(status, DT_PARTIAL_RESULT)) return NavPathStatus::Partial;
    return NavPathStatus::Complete;
}

bool NavMesh::StraightPath(const Vector3& startPos, const Vector3& endPos,
                           const std::vector<NavPolyRef>& corridor, int maxCorners,
                           std::vector<Vector3>& corners) const {
    corners.clear();
    // A path needs room for at least its start and end corners.
    if (corridor.empty() || maxCorners < 2) return false;
    std::vector<float> points(static_cast<size_t>(maxCorners) * 3);
    int count = 0;
    const dtStatus status = impl->query->findStraightPath(Ptr(startPos), Ptr(endPos), corridor.data(),
                                                          static_cast<int>(corridor.size()), points.data(),
                                                          nullptr, nullptr, &count, maxCorners);
    if (dtStatusFailed(status)) return false;
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) corners.push_back(FromFloats(&points[static_cast<size_t>(i) * 3]));
    return !corners.empty();
}

bool NavMesh::MoveAlongSurface(NavPolyRef start, const Vector3& from, const Vector3& to, Vector3& result,
                               std::vector<NavPolyRef>& visited) const {
    visited.assign(kMaxVisited, 0);
    float reached[3];
    int count = 0;
    const dtStatus status = impl->query->moveAlongSurface(start, Ptr(from), Ptr(to), &impl->filter, reached,
                                                          visited.data(), &count, kMaxVisited);
    // On success the list begins with the start polygon, so an empty one means the move failed and
    // result stays unwritten.
    visited.resize(dtStatusFailed(status) ? 0 : static_cast<size_t>(count));
    if (visited.empty()) return false;
    result = FromFloats(reached);
    return true;
}

bool NavMesh::SurfaceHeight(NavPolyRef poly, const Vector3& point, float& height) const {
    return dtStatusSucceed(impl->query->getPolyHeight(poly, Ptr(point), &height));
}

Vector3 NavMesh::ClosestPointOnPolygon(NavPolyRef poly, const Vector3& point) const {
    float closest[3];
    // A reference Detour rejects gives the input point back unchanged, so the caller cannot tell
    // this from a point already on the polygon.
    if (dtStatusFailed(impl->query->closestPointOnPoly(poly, Ptr(point), closest, nullptr))) return point;
    return FromFloats(closest);
}

bool NavMesh::IsValid(NavPolyRef poly) const {
    return poly != 0 && impl->mesh->isValidPolyRef(poly);
}

bool NavMesh::Raycast(NavPolyRef start, const Vector3& from, const Vector3& to, NavRaycastHit& hit) const {
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef path[kMaxVisited];
    int count = 0;
    hit = {};
    const dtStatus status =
        impl->query->raycast(start, Ptr(from), Ptr(to), &impl->filter, &t, normal, path, &count, kMaxVisited);
    // A failed cast counts as blocked at the start, with zero distance and zero normal, so callers
    // never take it for a clear way.
    if (dtStatusFailed(status)) {
        hit.position = from;
        return true;
    }
    // Detour sets t to FLT_MAX when no wall is hit, otherwise to the fraction travelled. A ray
    // from x = 0 to x = 10 with t = 0.4 stops at x = 4.
    const bool blocked = t <= 1.0f;
    Vector3 end = blocked ? Vector3::LerpUnclamped(from, to, t) : to;
    // The ray runs in the horizontal plane; put the end point on the surface of the last polygon crossed.
    float height = end.y;
    // If the height lookup fails, the end keeps its interpolated y.
    if (count > 0 && dtStatusSucceed(impl->query->getPolyHeight(path[count - 1], Ptr(end), &height)))
        end.y = height;
    hit.position = end;
    hit.normal = blocked ? FromFloats(normal) : Vector3::Zero();
    // Height is left out of the distance: an end offset of (3, 5, 4) gives 5.
    const Vector3 flat{end.x - from.x, 0, end.z - from.z};
    hit.distance = flat.Magnitude();
    return blocked;
}

}  // namespace Engine

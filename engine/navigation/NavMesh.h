#pragma once
// A baked navigation mesh: convex polygons over the walkable surface of a map, with the queries agents and
// game code run on it. Made by NavMeshBaker (never directly) and shared read-only; one mesh may serve
// several worlds because baking is cached. Every query is deterministic for the same mesh and input.
//
// Polygon references (NavPolyRef) are 32-bit handles valid for this mesh only; 0 means none.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace Engine {

using NavPolyRef = std::uint32_t;

// World-space triangles of the walkable surface: polygons in mesh order, each split into the triangles of
// its surface detail. `indices` holds 3 entries per triangle into `vertices`. The order is stable for the
// same bake, so samplers that walk it in order repeat exactly.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

enum class NavPathStatus {
    Complete,  // the corners end at the requested end point
    Partial,   // the end was unreachable: the corners end at the nearest reachable point
    Invalid    // no path (no mesh near the start or the end)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;  // start first, end last; empty when invalid
};

struct NavRaycastHit {
    Vector3 position;    // where the ray left the mesh, or its end when unblocked
    Vector3 normal;      // horizontal normal of the boundary edge that was hit; zero when unblocked
    float distance = 0;  // horizontal distance from the start to `position`
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Paths planned on any mesh since start; benchmarks report it to show the work a run did.
    static long long PathQueryCount();

    const NavMeshBuildSettings& Settings() const;
    int PolygonCount() const;
    // Built once when the mesh is baked.
    const NavMeshTriangulation& Triangulation() const;

    // The nearest point of the mesh to `point` (straight-line distance) among the polygons that overlap
    // the box of `halfExtents` around it; ties go to the lower polygon reference. False when none does.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, NavPolyRef& poly,
                     Vector3& nearest) const;

    // The polygon corridor from `start` (containing startPos) to `end` (containing endPos). When the end is
    // unreachable the corridor leads to the polygon nearest to it and the result is Partial.
    NavPathStatus FindPolygonPath(NavPolyRef start, const Vector3& startPos, NavPolyRef end,
                                  const Vector3& endPos, std::vector<NavPolyRef>& corridor) const;

    // The string-pulled corners from startPos to endPos through `corridor` (startPos first, endPos last),
    // at most `maxCorners` of them. False when the corridor is empty or invalid.
    bool StraightPath(const Vector3& startPos, const Vector3& endPos, const std::vector<NavPolyRef>& corridor,
                      int maxCorners, std::vector<Vector3>& corners) const;

    // Moves from `from` (in polygon `start`) toward `to` constrained to the mesh surface, sliding along its
    // boundary. `result` is the point reached (its height is that of `from`: read SurfaceHeight for the
    // surface); `visited` the polygons crossed, `start` first and the polygon holding `result` last.
    bool MoveAlongSurface(NavPolyRef start, const Vector3& from, const Vector3& to, Vector3& result,
                          std::vector<NavPolyRef>& visited) const;

    // The surface height of `poly` below or above `point`. False when the point is outside the polygon.
    bool SurfaceHeight(NavPolyRef poly, const Vector3& point, float& height) const;
    // The closest point of `poly` to `point`, on its detailed surface.
    Vector3 ClosestPointOnPolygon(NavPolyRef poly, const Vector3& point) const;
    bool IsValid(NavPolyRef poly) const;

    // Casts along the surface from `from` (in polygon `start`) toward `to`. True when the mesh boundary
    // blocks the way; `hit` describes where.
    bool Raycast(NavPolyRef start, const Vector3& from, const Vector3& to, NavRaycastHit& hit) const;

private:
    friend class NavMeshBaker;
    struct Impl;

    // Takes ownership of one baked tile (the bytes made by the baker's mesh-data step, freed with it).
    // Null, with an error logged, when the data is not a usable tile.
    static std::shared_ptr<const NavMesh> FromTile(unsigned char* tileData, int tileSize,
                                                   const NavMeshBuildSettings& settings);
    explicit NavMesh(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace Engine

/*
 * Turns a triangle list into a Detour navigation mesh through Recast and keeps recent results for
 * reuse. Bake rejects unusable settings and geometry, looks for an identical earlier request, and
 * otherwise runs Build and wraps the packed tile in a NavMesh. Build voxelises the triangles,
 * fills closed shapes, filters and erodes the walkable cells, then goes from regions to contours
 * to polygons, each stage reading the one before it. The cache and its counters are shared by all
 * callers under one mutex, which stays held during a bake.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSolids.h"

namespace Engine {

namespace {

// Meshes kept for reuse: a map scene, the menu's backdrop and a test map or two.
constexpr size_t kCacheEntries = 4;
// Heightfield columns per side; past this the grid needs hundreds of megabytes.
constexpr int kMaxGridSide = 4096;
// Regions below this many cells merge into a neighbour (about 4 units^2 at the default cell size).
constexpr int kMergeRegionCells = 20 * 20;
// Detour accepts at most 6 vertices per polygon, so a larger value could not be packed into a
// tile.
constexpr int kVertsPerPolygon = 6;
// Contour simplification error, in cells.
constexpr float kMaxSimplificationError = 1.3f;
// Surface detail: sampled every 6 cells, kept within one cell height of the real surface.
constexpr float kDetailSampleCells = 6.0f;
// Float ratios such as 0.4 / 0.1 land just off the integer; this keeps them on it.
constexpr float kCellRounding = 1e-3f;

constexpr unsigned short kWalkFlag = 1;  // Detour filters need non-zero flags to accept a polygon
constexpr unsigned char kWalkArea = 0;

class BakeContext final : public rcContext {
protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        // A negative length would become a huge size_t, so it is raised to zero first.
        std::string text = "Navigation bake: " + std::string(msg, static_cast<size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR) {
            Log::Error(text);
        } else {
            Log::Warning(text);
        }
    }
};

// Holds a full copy of the input, so a hit is an exact match and not a hash that could collide;
// the price is memory for each cached map.
struct CacheEntry {
    NavMeshBuildSettings settings;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::shared_ptr<const NavMesh> mesh;
    unsigned long long lastUse = 0;
};

// Guards the cache, useCounter and bakeCount together.
std::mutex cacheMutex;
std::vector<CacheEntry> cache;
unsigned long long useCounter = 0;
int bakeCount = 0;

// Owners of the Recast intermediate results.
struct RecastData {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;

    RecastData() = default;
    // Not copyable: two owners of the same pointers would free them twice.
    RecastData(const RecastData&) = delete;
    RecastData& operator=(const RecastData&) = delete;
    // The Recast free functions accept null, so an early return from Build at any stage releases
    // just what was allocated by then.
    ~RecastData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// False for NaN and infinity as well as for zero and negative values.
bool Positive(float value) {
    return std::isfinite(value) && value > 0;
}

// Empty when the settings are usable, else the first problem, naming the field to fix.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    if (!Positive(s.cellSize)) return "cellSize must be greater than 0";
    if (!Positive(s.cellHeight)) return "cellHeight must be greater than 0";
    // Recast needs at least 3 cells of walkable height; with cellHeight 0.2 the agent must be 0.6
    // or taller. cellHeight is checked before it is used here.
    if (!Positive(s.agentHeight) || s.agentHeight < 3 * s.cellHeight) {
        return "agentHeight must be at least 3 cell heights";
    }
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0) return "agentRadius must be 0 or more";
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0) return "agentMaxClimb must be 0 or more";
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0 || s.agentMaxSlope >= 90) {
        return "agentMaxSlope must be from 0 up to (not including) 90 degrees";
    }
    if (!std::isfinite(s.minRegionArea) || s.minRegionArea < 0) return "minRegionArea must be 0 or more";
    if (!std::isfinite(s.maxEdgeLength) || s.maxEdgeLength < 0) return "maxEdgeLength must be 0 or more";
    return {};
}

// Build relies on these checks: MakeConfig takes the address of the first vertex, and MarkWalkable
// indexes the vertex list without testing.
std::string CheckGeometry(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return "no triangles were given";
    if (indices.size() % 3 != 0) return "the index count is not a multiple of 3";
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "a vertex is not finite";
    }
    const int count = static_cast<int>(vertices.size());
    for (int i : indices) {
        if (i < 0 || i >= count) return "index " + std::to_string(i) + " is outside the vertex list";
    }
    return {};
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const std::vector<Vector3>& vertices) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kCellRounding));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kCellRounding));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kCellRounding));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // An area, so it is divided by the cell size squared: 2 square units at cellSize 0.5 are 8
    // cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = s.cellSize * kDetailSampleCells;
    cfg.detailSampleMaxError = s.cellHeight;
    // Recast reads the vertices as a flat float array, so Vector3 must stay exactly three packed
    // floats x, y, z.
    rcCalcBounds(&vertices[0].x, static_cast<int>(vertices.size()), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Walkable when the slope is within the limit with either side up (callers' winding is not assumed).
std::vector<unsigned char> MarkWalkable(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                        float maxSlopeDegrees) {
    // The upward part of a unit normal is the cosine of the slope, so a 45 degree limit gives
    // about 0.707 and steeper triangles fall below it.
    const float minUp = std::cos(maxSlopeDegrees * 3.14159265358979f / 180.0f);
    std::vector<unsigned char> areas(indices.size() / 3, RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const Vector3& a = vertices[static_cast<size_t>(indices[t * 3])];
        const Vector3& b = vertices[static_cast<size_t>(indices[t * 3 + 1])];
        const Vector3& c = vertices[static_cast<size_t>(indices[t * 3 + 2])];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        const float length = n.Magnitude();
        // Triangles without area have no normal; they stay unwalkable and the division below is
        // avoided.
        if (length <= 0) continue;
        if (std::fabs(n.y) / length > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Closed shapes are solid: their enclosed column intervals become unwalkable spans. A span added over a
// shape's rasterised top merges with it and keeps the top's walkable area (Recast merges area by the top).
bool FillSolids(rcContext& ctx, const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                const rcConfig& cfg, rcHeightfield& solid) {
    NavMeshSolids::Grid grid;
    grid.origin = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
    grid.cellSize = cfg.cs;
    grid.cellHeight = cfg.ch;
    grid.width = cfg.width;
    // Recast's grid height is the cell count along z, not the vertical extent.
    grid.depth = cfg.height;
    for (const NavMeshSolids::Span& s : NavMeshSolids::FindSolidSpans(vertices, indices, grid)) {
        // Keeps the span inside Recast's range and at least one cell tall: bottom -3 and top 0
        // become 0 and 1. Limiting bottom to one below the maximum keeps the second clamp's bounds
        // in order.
        const int bottom = std::clamp(s.bottom, 0, RC_SPAN_MAX_HEIGHT - 1);
        const int top = std::clamp(s.top, bottom + 1, RC_SPAN_MAX_HEIGHT);
        if (!rcAddSpan(&ctx, solid, s.x, s.z, static_cast<unsigned short>(bottom),
                       static_cast<unsigned short>(top), RC_NULL_AREA, cfg.walkableClimb)) {
            return false;
        }
    }
    return true;
}

// One packed Detour tile, allocated with dtAlloc; empty when the bake failed.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

TileData Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
               const NavMeshBuildSettings& settings) {
    BakeContext ctx;
    rcConfig cfg = MakeConfig(settings, vertices);
    // Compared as a float, before any heightfield exists, so very tall geometry is reported
    // instead of overflowing the span range.
    const float layers = (cfg.bmax[1] - cfg.bmin[1]) / cfg.ch;
    if (layers > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        Log::Error("Navigation bake: the geometry is " + std::to_string(cfg.bmax[1] - cfg.bmin[1]) +
                   " units tall, more than " + std::to_string(RC_SPAN_MAX_HEIGHT) +
                   " cell heights: raise NavMeshBuildSettings.cellHeight.");
        return {};
    }
    // Checked before the grid is allocated. At cellSize 0.2 the limit is about 819 units per side.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        Log::Error("Navigation bake: the geometry spans " + std::to_string(cfg.width) + " x " +
                   std::to_string(cfg.height) + " cells (limit " + std::to_string(kMaxGridSide) +
                   " per side): raise NavMeshBuildSettings.cellSize.");
        return {};
    }
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(indices.size() / 3);
    std::vector<unsigned char> areas = MarkWalkable(vertices, indices, settings.agentMaxSlope);

    RecastData d;
    d.solid = rcAllocHeightfield();
    if (!d.solid ||
        !rcCreateHeightfield(&ctx, *d.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return {};
    }
    if (!rcRasterizeTriangles(&ctx, &vertices[0].x, vertexCount, indices.data(), areas.data(), triangleCount,
                              *d.solid, cfg.walkableClimb)) {
        return {};
    }
    // Comes after rasterising, so the fill merges with tops that are already there, and before the
    // filters, which must see the solid interiors.
    if (!FillSolids(ctx, vertices, indices, cfg, *d.solid)) return {};
    // The order matters: this filter can make low obstacles walkable again, so the ledge filter
    // has to run after it or its result would be partly undone.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *d.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *d.solid);

    d.compact = rcAllocCompactHeightfield();
    if (!d.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *d.solid, *d.compact)) {
        return {};
    }
    rcFreeHeightField(d.solid);
    // Freed early to lower peak memory; the null keeps the destructor from freeing it again.
    d.solid = nullptr;
    // Pulls the walkable area back from walls and edges by the agent's radius, so agents can be
    // handled as points on the finished mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *d.compact)) return {};
    // Watershed regions: the best polygons for open maps with obstacles.
    if (!rcBuildDistanceField(&ctx, *d.compact)) return {};
    // Reads the distance field built just before. The border size is 0 because the whole map is a
    // single tile with no neighbours.
    if (!rcBuildRegions(&ctx, *d.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    d.contours = rcAllocContourSet();
    if (!d.contours ||
        !rcBuildContours(&ctx, *d.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *d.contours)) {
        return {};
    }
    d.polys = rcAllocPolyMesh();
    if (!d.polys || !rcBuildPolyMesh(&ctx, *d.contours, cfg.maxVertsPerPoly, *d.polys)) return {};
    d.detail = rcAllocPolyMeshDetail();
    // Samples heights from the compact heightfield, so that one has to live until here.
    if (!d.detail || !rcBuildPolyMeshDetail(&ctx, *d.polys, *d.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *d.detail)) {
        return {};
    }
    // Caught here because Detour refuses a tile without polygons, and the message about packing
    // would then mislead.
    if (d.polys->npolys == 0) {
        Log::Warning("Navigation bake: nothing in the geometry is walkable for these agent settings.");
        return {};
    }
    // Must be done before packing, which copies flags and areas into the tile.
    for (int i = 0; i < d.polys->npolys; ++i) {
        d.polys->flags[i] = kWalkFlag;
        d.polys->areas[i] = kWalkArea;
    }

    // Fields left at zero mean no off-mesh links and tile position 0,0. The pointers only borrow
    // from `d`; packing copies what they refer to.
    dtNavMeshCreateParams params{};
    params.verts = d.polys->verts;
    params.vertCount = d.polys->nverts;
    params.polys = d.polys->polys;
    params.polyAreas = d.polys->areas;
    params.polyFlags = d.polys->flags;
    params.polyCount = d.polys->npolys;
    params.nvp = d.polys->nvp;
    params.detailMeshes = d.detail->meshes;
    params.detailVerts = d.detail->verts;
    params.detailVertsCount = d.detail->nverts;
    params.detailTris = d.detail->tris;
    params.detailTriCount = d.detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, d.polys->bmin);
    rcVcopy(params.bmax, d.polys->bmax);
    // Polygon vertices are stored in cells, so Detour needs the cell sizes and bmin to turn them
    // back into world positions.
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets box queries, such as finding the nearest polygon, skip most of
    // the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("Navigation bake: the polygons could not be packed into a mesh tile (" +
                   std::to_string(d.polys->nverts) + " vertices; the limit is 65535).");
        return {};
    }
    return {data, size};
}

}  // namespace

std::shared_ptr<const NavMesh> NavMeshBaker::Bake(const std::vector<Vector3>& vertices,
                                                  const std::vector<int>& indices,
                                                  const NavMeshBuildSettings& settings) {
    if (std::string problem = CheckSettings(settings); !problem.empty()) {
        Log::Error("Navigation bake: NavMeshBuildSettings." + problem + ".");
        return nullptr;
    }
    if (std::string problem = CheckGeometry(vertices, indices); !problem.empty()) {
        Log::Warning("Navigation bake: " + problem + "; no mesh was made.");
        return nullptr;
    }
    // Held until the function returns, so a second thread asking for the same input waits and then
    // finds the cached mesh instead of baking it again. Bakes therefore run one at a time.
    std::lock_guard<std::mutex> lock(cacheMutex);
    for (CacheEntry& e : cache) {
        if (e.settings == settings && e.vertices == vertices && e.indices == indices) {
            e.lastUse = ++useCounter;
            return e.mesh;
        }
    }
    // Counted before Build, so failed bakes are included; cache hits and rejected input are not.
    ++bakeCount;
    const TileData tile = Build(vertices, indices, settings);
    // Failures are not cached, so the same input is baked again when asked for again.
    if (!tile.data) return nullptr;
    std::shared_ptr<const NavMesh> mesh = NavMesh::FromTile(tile.data, tile.size, settings);
    if (!mesh) return nullptr;
    // Evicts the least recently used entry: with lastUse 7, 3, 9 and 5 the one with 3 goes. Its
    // mesh lives on while others still share it.
    if (cache.size() >= kCacheEntries) {
        auto oldest =
            std::min_element(cache.begin(), cache.end(),
                             [](const CacheEntry& a, const CacheEntry& b) { return a.lastUse < b.lastUse; });
        cache.erase(oldest);
    }
    cache.push_back({settings, vertices, indices, mesh, ++useCounter});
    return mesh;
}

int NavMeshBaker::BakeCount() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    return bakeCount;
}

// Drops only the cache's own references, so meshes in use stay valid. bakeCount is kept, and the
// next request for any input bakes anew.
void NavMeshBaker::ClearCache() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.clear();
}

}  // namespace Engine

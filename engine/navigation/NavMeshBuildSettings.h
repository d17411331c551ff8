#pragma once
// How a navigation mesh is baked from static geometry: the agent it is baked for and the size of the voxels
// the geometry is sampled into. A map scene authors these on its NavMeshSource; the defaults suit our maps
// of about 100 x 100 units. The cell size is half the agent radius, so walls keep exactly the radius away
// and outlines stay within a cell; such a map bakes in about a quarter of a second on a desktop core (the
// time grows with the square of 1 / cellSize). The 0.02 unit layer height keeps the surface within 2 cm of
// the geometry at almost no cost (the grid stores columns of spans, not layers) and allows 160 units of
// height. The radius is rounded up to whole cells.

namespace Engine {

struct NavMeshBuildSettings {
    // Authored.
    float agentRadius = 0.35f;    // units; walkable area keeps this far from walls and ledges
    float agentHeight = 1.8f;     // units; minimum free height above the surface
    float agentMaxClimb = 0.4f;   // units; highest step an agent walks up or down
    float agentMaxSlope = 45.0f;  // degrees from horizontal; steeper surfaces are not walkable
    float cellSize = 0.175f;      // units; horizontal voxel size (smaller: more accurate, slower)
    float cellHeight = 0.02f;     // units; vertical voxel size
    float minRegionArea = 2.0f;   // units^2; isolated walkable islands smaller than this are dropped
    float maxEdgeLength = 12.0f;  // units; longest polygon edge along walls (0: unlimited)

    template <class V>
    void Fields(V& v) {
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentMaxClimb", agentMaxClimb);
        v("agentMaxSlope", agentMaxSlope);
        v("cellSize", cellSize);
        v("cellHeight", cellHeight);
        v("minRegionArea", minRegionArea);
        v("maxEdgeLength", maxEdgeLength);
    }

    friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

}  // namespace Engine

#pragma once
// Used by the baker only. Rasterising triangles marks surfaces, so a closed box is hollow to the voxel grid
// and the floor inside a box taller than an agent would read as walkable. This finds the closed, outward
// facing triangle sets of a soup (what the physics export makes of box, sphere and capsule colliders) and
// the column intervals they enclose, which the baker then fills as solid.

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine::NavMeshSolids {

struct Grid {
    Vector3 origin;  // world position of cell (0, 0) at height 0 of the grid
    float cellSize = 0;
    float cellHeight = 0;
    int width = 0;  // cells along x
    int depth = 0;  // cells along z
};

// One solid interval of one column, in cells above the grid origin (bottom < top).
struct Span {
    int x = 0;
    int z = 0;
    int bottom = 0;
    int top = 0;
};

// Triangles sharing vertex positions form a set; a set is solid when every edge is shared by an even
// number of its triangles (closed) and its signed volume is positive, that is Cross(b - a, c - a) points
// out of it. Open sets (a floor quad) and inward-facing ones (a room seen from inside) stay surfaces.
// Each column is sampled at its centre; a point on a shared edge or vertex is counted for exactly one
// triangle, so intervals pair up exactly. Deterministic for the same input.
std::vector<Span> FindSolidSpans(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                 const Grid& grid);

}  // namespace Engine::NavMeshSolids

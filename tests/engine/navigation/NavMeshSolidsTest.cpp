// The solid fill of closed shapes: each column inside a closed outward box gets exactly one interval,
// also where the sample points fall on the diagonals shared by the box's face triangles; open and
// inward-facing shapes get none.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/navigation/NavMeshSolids.h"
#include "tests/engine/navigation/NavTestMap.h"

using Engine::NavMeshSolids::FindSolidSpans;
using Engine::NavMeshSolids::Grid;

namespace {

// A 10 x 10 grid of unit cells from (0, 0, 0); column centres sit at k + 0.5.
Grid UnitGrid() {
    Grid g;
    g.cellSize = 1;
    g.cellHeight = 0.5f;
    g.width = 10;
    g.depth = 10;
    return g;
}

// A box over [0.5, 8.5] x [0.5, 8.5], 3 high, with its corners repeated per face (as mesh exporters often
// give them). Its top and bottom diagonals run exactly through the column centres (k + 0.5, k + 0.5), and
// its sides through the centres of columns 0 and 8.
NavTestGeometry SquareBox(bool inward) {
    NavTestGeometry g;
    g.AddBox({{0.5f, 0, 0.5f}, {8.5f, 3, 8.5f}});
    NavTestGeometry unwelded;
    for (size_t i = 0; i < g.indices.size(); ++i) {
        unwelded.vertices.push_back(g.vertices[static_cast<size_t>(g.indices[i])]);
        unwelded.indices.push_back(static_cast<int>(i));
    }
    if (inward) {
        for (size_t i = 0; i < unwelded.indices.size(); i += 3) {
            std::swap(unwelded.indices[i + 1], unwelded.indices[i + 2]);
        }
    }
    return unwelded;
}

}  // namespace

TEST(NavMeshSolids, EveryColumnInsideAClosedBoxGetsExactlyOneInterval) {
    const NavTestGeometry box = SquareBox(false);
    const auto spans = FindSolidSpans(box.vertices, box.indices, UnitGrid());
    std::map<std::pair<int, int>, int> count;
    for (const auto& s : spans) {
        ++count[{s.x, s.z}];
        EXPECT_EQ(s.bottom, 0);
        EXPECT_EQ(s.top, 6);  // 3 units in 0.5 layers
    }
    // Columns 1..7 lie inside; columns 0 and 8 lie on the sides and may go either way, consistently.
    for (int x = 1; x < 8; ++x) {
        for (int z = 1; z < 8; ++z) EXPECT_EQ((count[{x, z}]), 1) << x << ", " << z;
    }
    EXPECT_EQ((count[{9, 9}]), 0);
    EXPECT_LE(spans.size(), 81u);
}

TEST(NavMeshSolids, OpenAndInwardShapesStayHollow) {
    const NavTestGeometry inward = SquareBox(true);
    EXPECT_TRUE(FindSolidSpans(inward.vertices, inward.indices, UnitGrid()).empty());

    NavTestGeometry open = SquareBox(false);
    open.indices.resize(open.indices.size() - 6);  // one face missing
    EXPECT_TRUE(FindSolidSpans(open.vertices, open.indices, UnitGrid()).empty());

    NavTestGeometry floor;
    floor.AddQuad(0, 0, 10, 10, 0);
    EXPECT_TRUE(FindSolidSpans(floor.vertices, floor.indices, UnitGrid()).empty());
}

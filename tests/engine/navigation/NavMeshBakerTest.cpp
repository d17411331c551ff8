// Baking triangle soups into navigation meshes: coverage of the walkable area, determinism, the cache and
// rejected input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshBaker.h"
#include "tests/engine/navigation/NavTestMap.h"

using Engine::NavMeshBaker;
using Engine::NavMeshTriangulation;
using Engine::Vector3;

namespace {

float TriangleArea(const Vector3& a, const Vector3& b, const Vector3& c) {
    return 0.5f * Vector3::Cross(b - a, c - a).Magnitude();
}

// Sum of the triangle areas whose corners all lie between heights y0 and y1.
float AreaBetween(const NavMeshTriangulation& t, float y0, float y1) {
    double sum = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vector3& a = t.vertices[static_cast<size_t>(t.indices[i])];
        const Vector3& b = t.vertices[static_cast<size_t>(t.indices[i + 1])];
        const Vector3& c = t.vertices[static_cast<size_t>(t.indices[i + 2])];
        const auto in = [&](const Vector3& v) { return v.y >= y0 && v.y <= y1; };
        if (in(a) && in(b) && in(c)) sum += TriangleArea(a, b, c);
    }
    return static_cast<float>(sum);
}

// Horizontal distance from p to the box's footprint.
float DistanceToBox(const NavTestBox& b, const Vector3& p) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

TEST(NavMeshBaker, TriangulationCoversTheFloorMinusTheObstaclesGrownByTheAgentRadius) {
    Engine::LogCapture log;
    const NavTestGeometry g = FloorWithBoxes(TwoBoxes());
    auto mesh = NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
    ASSERT_TRUE(mesh);
    const NavMeshTriangulation& t = mesh->Triangulation();
    ASSERT_FALSE(t.indices.empty());
    EXPECT_EQ(t.indices.size() % 3, 0u);

    // Floor 20 x 20 shrunk on every side by r = 0.4 plus the one cell (0.1) that the bake drops at a ledge,
    // minus the two boxes grown by r into one block over the closed slit (2.8 x 7.4, rounded corners).
    const float r = 0.4f;
    const float cell = TestSettings().cellSize;
    const float floor = (20 - 2 * (r + cell)) * (20 - 2 * (r + cell));
    const float block = 2.8f * 7.4f - (4 - 3.14159265f) * r * r;
    // Outlines follow the grid: allow half a cell along every boundary.
    const float perimeter = 4 * (20 - 2 * r) + 2 * (2.8f + 7.4f);
    EXPECT_NEAR(AreaBetween(t, -0.01f, 0.03f), floor - block, 0.5f * cell * perimeter);
    // The box tops (2 x 3) stay walkable islands: an agent fits standing on them. The floor inside the
    // boxes (2 units of clearance, more than an agent's height) is solid, not walkable.
    EXPECT_NEAR(AreaBetween(t, 1.9f, 2.1f), 2 * (2 - 2 * r) * (3 - 2 * r), cell * 2 * 2 * (2 + 3));
    EXPECT_EQ(AreaBetween(t, 0.1f, 1.9f), 0.0f);

    // Every vertex lies on a surface, and no floor vertex lies beyond the shrunk edge or nearer a box than
    // the radius (less the cell rounding of the distance field).
    for (const Vector3& v : t.vertices) {
        const bool onFloor = v.y >= 0 && v.y <= 0.021f;
        const bool onTop = v.y >= 2 && v.y <= 2.021f;
        EXPECT_TRUE(onFloor || onTop) << v.y;
        if (!onFloor) continue;
        EXPECT_LE(std::fabs(v.x), 10 - r + 0.05f);
        EXPECT_LE(std::fabs(v.z), 10 - r + 0.05f);
        for (const NavTestBox& b : TwoBoxes()) EXPECT_GE(DistanceToBox(b, v), r - 0.1f) << v.x << ", " << v.z;
    }
}

TEST(NavMeshBaker, TheSameInputBakesTheSameMeshAndIsServedFromTheCache) {
    Engine::LogCapture log;
    const NavTestGeometry g = FloorWithBoxes(TwoBoxes());
    NavMeshBaker::ClearCache();
    auto first = NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
    NavMeshBaker::ClearCache();
    const int bakes = NavMeshBaker::BakeCount();
    auto second = NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(NavMeshBaker::BakeCount(), bakes + 1);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->PolygonCount(), second->PolygonCount());
    EXPECT_EQ(first->Triangulation().vertices, second->Triangulation().vertices);
    EXPECT_EQ(first->Triangulation().indices, second->Triangulation().indices);

    auto cached = NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
    EXPECT_EQ(cached.get(), second.get());
    EXPECT_EQ(NavMeshBaker::BakeCount(), bakes + 1);

    Engine::NavMeshBuildSettings wider = TestSettings();
    wider.agentRadius = 0.6f;
    auto other = NavMeshBaker::Bake(g.vertices, g.indices, wider);
    ASSERT_TRUE(other);
    EXPECT_NE(other.get(), second.get());
    EXPECT_EQ(NavMeshBaker::BakeCount(), bakes + 2);
    EXPECT_LT(AreaBetween(other->Triangulation(), -0.01f, 0.03f),
              AreaBetween(second->Triangulation(), -0.01f, 0.03f));
}

TEST(NavMeshBaker, WindingDecidesSolidityButNotWalkability) {
    Engine::LogCapture log;
    // A floor quad wound either way is the same walkable surface.
    NavTestGeometry up;
    up.AddQuad(-5, -5, 5, 5, 0);
    NavTestGeometry down;
    down.AddQuad(-5, -5, 5, 5, 0, true);
    auto a = NavMeshBaker::Bake(up.vertices, up.indices, TestSettings());
    auto b = NavMeshBaker::Bake(down.vertices, down.indices, TestSettings());
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(AreaBetween(a->Triangulation(), -1, 1), AreaBetween(b->Triangulation(), -1, 1), 1e-3f);

    // A closed box wound inward is a room seen from inside: hollow, its floor walkable (and its roof, as
    // a surface either side up). Wound outward it is solid: only its roof remains.
    NavTestGeometry room;
    room.AddBox({{-5, 0, -5}, {5, 3, 5}});
    auto solid = NavMeshBaker::Bake(room.vertices, room.indices, TestSettings());
    for (size_t i = 0; i < room.indices.size(); i += 3) std::swap(room.indices[i + 1], room.indices[i + 2]);
    auto hollow = NavMeshBaker::Bake(room.vertices, room.indices, TestSettings());
    ASSERT_TRUE(solid && hollow);
    EXPECT_EQ(AreaBetween(solid->Triangulation(), -0.01f, 0.1f), 0.0f);
    EXPECT_GT(AreaBetween(solid->Triangulation(), 2.9f, 3.1f), 60.0f);
    const float inner = (10 - 2 * 0.4f) * (10 - 2 * 0.4f);
    EXPECT_NEAR(AreaBetween(hollow->Triangulation(), -0.01f, 0.03f), inner, 0.1f * 4 * 10);
}

TEST(NavMeshBaker, SlopesUpToTheLimitAreWalkable) {
    Engine::LogCapture log;
    struct Case {
        float degrees;
        bool walkable;
    };
    const Case cases[] = {{0, true}, {30, true}, {40, true}, {50, false}, {70, false}};
    for (const Case& c : cases) {
        // A 6 x 6 plane tilted about the x axis.
        const float rise = 3 * std::tan(c.degrees * 3.14159265f / 180);
        NavTestGeometry g;
        g.vertices = {{-3, -rise, -3}, {-3, rise, 3}, {3, rise, 3}, {3, -rise, -3}};
        g.indices = {0, 1, 2, 0, 2, 3};
        auto mesh = NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
        EXPECT_EQ(mesh != nullptr, c.walkable) << c.degrees << " degrees";
        if (mesh) {
            // The surface lies on or just above the plane: a cell's voxels reach the highest point of the
            // plane over the cell (and a corner takes the highest of its cells), rounded up to a layer.
            const float slope = rise / 3;
            const float above = 1.5f * TestSettings().cellSize * slope + TestSettings().cellHeight;
            for (const Vector3& v : mesh->Triangulation().vertices) {
                EXPECT_GE(v.y, v.z * slope - 0.01f) << c.degrees << " degrees at z " << v.z;
                EXPECT_LE(v.y, v.z * slope + above) << c.degrees << " degrees at z " << v.z;
            }
        } else {
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "nothing in the geometry is walkable"), 1);
            log.Clear();
        }
    }
}

TEST(NavMeshBaker, MalformedInputOrSettingsGiveNoMeshAndSayWhy) {
    const NavTestGeometry g = FloorWithBoxes({});
    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        Engine::NavMeshBuildSettings settings;
        const char* message;
    };
    auto with = [](auto change) {
        Engine::NavMeshBuildSettings s = TestSettings();
        change(s);
        return s;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"empty", {}, {}, TestSettings(), "no triangles"},
        {"index past the end", g.vertices, {0, 1, 99}, TestSettings(), "index 99 is outside"},
        {"negative index", g.vertices, {0, -1, 2}, TestSettings(), "index -1 is outside"},
        {"partial triangle", g.vertices, {0, 1, 2, 3}, TestSettings(), "not a multiple of 3"},
        {"not finite", {{0, 0, 0}, {nan, 0, 1}, {1, 0, 0}}, {0, 1, 2}, TestSettings(), "not finite"},
        {"zero cell", g.vertices, g.indices, with([](auto& s) { s.cellSize = 0; }), "cellSize"},
        {"flat agent", g.vertices, g.indices, with([](auto& s) { s.agentHeight = 0.01f; }), "agentHeight"},
        {"vertical slope", g.vertices, g.indices, with([](auto& s) { s.agentMaxSlope = 90; }),
         "agentMaxSlope"},
        {"huge grid",
         {{0, 0, 0}, {0, 0, 1000}, {1000, 0, 0}},
         {0, 1, 2},
         TestSettings(),
         "raise NavMeshBuildSettings.cellSize"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(NavMeshBaker::Bake(c.vertices, c.indices, c.settings), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
    }
}

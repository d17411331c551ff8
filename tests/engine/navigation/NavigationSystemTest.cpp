// The navigation system's queries on the test map, and how agents follow changes of the current mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestMap.h"
#include "tests/support/WorldFixture.h"

using Engine::NavPathStatus;
using Engine::Vector3;

namespace {

// Bakes the two-box map and puts path, sample and ray queries to it, then swaps the mesh under a
// walking agent. The NavQueries fixture installs the baked mesh before each test and keeps its own
// pointer to compare with. NearestBox gives the horizontal distance from a point to the closest
// box, 0 inside one, and the path test uses it to measure clearance. Expected positions follow
// from the box faces moved outward by the agent radius of 0.4.
float NearestBox(const Vector3& p) {
    float d = 1e9f;
    for (const NavTestBox& b : TwoBoxes()) {
        const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
        const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
        d = std::min(d, std::sqrt(dx * dx + dz * dz));
    }
    return d;
}

}  // namespace

class NavQueries : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because Nav() goes through its world.
        WorldTest::SetUp();
        const NavTestGeometry g = FloorWithBoxes(TwoBoxes());
        mesh = Engine::NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
        ASSERT_TRUE(mesh);
        Nav().SetNavMesh(mesh);
    }
    Engine::NavigationSystem& Nav() { return world->GetSystem<Engine::NavigationSystem>(); }

    std::shared_ptr<const Engine::NavMesh> mesh;
};

TEST_F(NavQueries, PathsGoAroundObstaclesEndPartialAtIslandsAndNeedBothEndsNearTheMesh) {
    Engine::NavPath path = Nav().CalculatePath({-6, 0, 0}, {6, 0, 0});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // The straight line runs through the 0.6 slit, too narrow for an agent 0.8 wide, so the path
    // needs at least one turn between its ends.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Vector3::Distance(path.corners.front(), {-6, 0, 0}), 0.03f);
    EXPECT_LT(Vector3::Distance(path.corners.back(), {6, 0, 0}), 0.03f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        // Samples 21 points on each segment, ends included, so a segment cutting a box corner is
        // caught too. The limit of 0.3 is the radius less one 0.1 cell.
        for (int k = 0; k <= 20; ++k) {
            EXPECT_GE(NearestBox(Vector3::Lerp(path.corners[i - 1], path.corners[i], k / 20.0f)), 0.3f);
        }
    }

    // The top of a box is walkable but cut off: the path ends on the floor nearest to it.
    path = Nav().CalculatePath({-6, 0, 0}, {0, 2, 1.8f});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    // The box top is at y = 2, so a height near 0 shows that the path ended on the floor.
    EXPECT_NEAR(path.corners.back().y, 0.0f, 0.021f);
    EXPECT_LE(NearestBox(path.corners.back()), 0.4f + 0.11f);

    EXPECT_EQ(Nav().CalculatePath({40, 0, 40}, {6, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(Nav().CalculatePath({-6, 0, 0}, {40, 0, 40}).corners.empty());
}

TEST_F(NavQueries, SamplePositionFindsTheNearestSurfacePointWithinTheDistanceOnly) {
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    // Walkable ground stops one radius short of an obstacle. The west face at x = -1 thus gives
    // -1.4, which is about 0.67 from the query point and within its reach of 1. The floor edge at
    // 10 gives about 9.6, inside the 0.12 tolerance around 9.5.
    const Case cases[] = {
        {"above the floor", {3, 0.5f, 4}, 1.0f, true, {3, 0, 4}},
        {"too far above", {3, 0.5f, 4}, 0.4f, false, {}},
        {"inside a box, near its west face", {-0.8f, 0.3f, 2}, 1.0f, true, {-1.4f, 0, 2}},
        {"beyond the floor edge", {12, 0, 0}, 3.0f, true, {9.5f, 0, 0}},
        {"zero distance", {3, 0, 4}, 0.0f, false, {}},
    };
    for (const Case& c : cases) {
        // A marker value no case expects, used to show that a failed query leaves the result
        // untouched.
        Vector3 result{7, 7, 7};
        EXPECT_EQ(Nav().SamplePosition(c.point, c.maxDistance, result), c.found) << c.name;
        if (c.found) {
            EXPECT_LT(Vector3::Distance(result, c.expected), 0.12f) << c.name;
            EXPECT_LE(Vector3::Distance(result, c.point), c.maxDistance) << c.name;
        } else {
            EXPECT_EQ(result, Vector3(7, 7, 7)) << c.name;
        }
    }
}

TEST_F(NavQueries, RaycastStopsAtTheMeshBoundary) {
    Engine::NavRaycastHit hit;
    ASSERT_TRUE(Nav().Raycast({-6, 0, -2}, {6, 0, -2}, hit));
    // The ray at z = -2 meets the box whose west face is at x = -1. Less the 0.4 radius that is
    // -1.4, which lies 4.6 from the start at -6.
    EXPECT_NEAR(hit.position.x, -1.4f, 0.12f);
    EXPECT_NEAR(hit.distance, 4.6f, 0.12f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    EXPECT_NEAR(hit.position.y, 0.0f, 0.021f);

    // At z = -6 the way is clear. The target is 1 above the floor, yet the hit, filled in even on
    // a miss, lies on the surface and its distance is the horizontal 12, not the slanted 12.04.
    EXPECT_FALSE(Nav().Raycast({-6, 0, -6}, {6, 1, -6}, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.021f);
    EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3::Zero());
}

TEST_F(NavQueries, TriangulationIsTheCurrentMeshsAndEmptyWithoutOne) {
    // Compares addresses: the system hands out the mesh's own triangulation, not a copy.
    EXPECT_EQ(&Nav().Triangulation(), &mesh->Triangulation());
    EXPECT_FALSE(Nav().Triangulation().indices.empty());
    Nav().SetNavMesh(nullptr);
    EXPECT_TRUE(Nav().Triangulation().vertices.empty());
    EXPECT_TRUE(Nav().Triangulation().indices.empty());
    EXPECT_EQ(Nav().Mesh(), nullptr);
}

TEST_F(NavQueries, AgentsStopWhenTheMeshGoesAndResumeTheirDestinationOnANewOne) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Agent");
    o->GetTransform()->SetPosition({-6, 0, -6});
    auto* agent = o->AddComponent<Engine::NavMeshAgent>();
    EXPECT_EQ(Nav().AgentCount(), 1);
    ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
    Frames(30);

    Nav().SetNavMesh(nullptr);
    // One frame passes before the held position is taken, so the agent has been updated without a
    // mesh by then.
    Frames(1);
    const Vector3 held = o->GetTransform()->Position();
    Frames(10);
    EXPECT_EQ(o->GetTransform()->Position(), held);
    EXPECT_EQ(agent->Velocity(), Vector3::Zero());
    EXPECT_FALSE(agent->IsOnNavMesh());

    // A mesh without the boxes: the agent snaps onto it and walks on to the destination it was given.
    const NavTestGeometry open = FloorWithBoxes({});
    Nav().SetNavMesh(Engine::NavMeshBaker::Bake(open.vertices, open.indices, TestSettings()));
    // The frame limit turns an agent that never arrives into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 600 && Vector3::Distance(o->GetTransform()->Position(), {6, 0, -6}) > 0.01f; ++i)
        Frames(1);
    EXPECT_LT(Vector3::Distance(o->GetTransform()->Position(), {6, 0, -6}), 0.03f);

    agent->SetEnabled(false);
    EXPECT_EQ(Nav().AgentCount(), 0);
}

// The map's navigation sampler: the triangle cache with Heron areas and the 1.0 cut-off, the area-weighted
// pick with its boundary rule, the uniform point inside a triangle, determinism for a seed, and the real
// path: a small baked mesh in the world, points that lie on it, and the larger floor drawn more often.

#include "NavMeshManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/WorldFixture.h"

using Engine::Vector3;
using Kettrel::AI::NavMeshManager;

namespace {

// Triangles given as corner lists, one after another.
Engine::NavMeshTriangulation Triangles(const std::vector<std::vector<Vector3>>& corners) {
    Engine::NavMeshTriangulation t;
    for (const std::vector<Vector3>& triangle : corners) {
        for (const Vector3& corner : triangle) {
            t.indices.push_back(static_cast<int>(t.vertices.size()));
            t.vertices.push_back(corner);
        }
    }
    return t;
}

// Barycentric test in the xz plane with a small tolerance.
bool InsideXZ(const NavMeshManager::Triangle& t, const Vector3& p, float tolerance = 1e-4f) {
    const auto cross = [](const Vector3& a, const Vector3& b, const Vector3& c) {
        return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    };
    const float total = cross(t.P1, t.P2, t.P3);
    const float u = cross(p, t.P2, t.P3) / total;
    const float v = cross(t.P1, p, t.P3) / total;
    const float w = cross(t.P1, t.P2, p) / total;
    return u >= -tolerance && v >= -tolerance && w >= -tolerance;
}

// Areas 24 and 6 (right triangles of sides 6-8-10 and 3-4-5, exact in single precision), on the floor,
// apart: x below 9 is the big one.
const std::vector<std::vector<Vector3>> kBigAndSmall = {{{0, 0, 0}, {6, 0, 0}, {0, 0, 8}},
                                                        {{10, 0, 0}, {13, 0, 0}, {10, 0, 4}}};

}  // namespace

class NavMeshManagerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Random::ClearScript();
        Engine::Random::Seed(20260101);
    }
    void TearDown() override {
        Engine::Random::ClearScript();
        WorldTest::TearDown();
    }
    Engine::NavigationSystem& Navigation() { return world->GetSystem<Engine::NavigationSystem>(); }
    NavMeshManager* MakeSampler() {
        return Engine::SceneObject::Create("NavMeshManager")->AddComponent<NavMeshManager>();
    }
};

TEST_F(NavMeshManagerTest, TheCacheKeepsOnlyTrianglesAboveOneSquareUnitWithTheirHeronAreas) {
    const std::vector<Vector3> exactlyOne = {{0, 0, 0}, {4, 0, 0}, {0, 0, 0.5f}};
    ASSERT_EQ(NavMeshManager::Area(exactlyOne[0], exactlyOne[1], exactlyOne[2]), 1.0f);
    EXPECT_EQ(NavMeshManager::Area({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), 0.0f) << "collinear";
    EXPECT_EQ(NavMeshManager::Area({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), 0.0f) << "a point";

    NavMeshManager* sampler = MakeSampler();
    Engine::NavMeshTriangulation t = Triangles({kBigAndSmall[0],
                                                exactlyOne,
                                                {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                                {{5, 2, 5}, {5, 2, 5}, {6, 2, 5}},
                                                kBigAndSmall[1]});
    t.indices.insert(t.indices.end(), {0, 1, 99});  // an index outside the vertices drops its triangle
    sampler->Refresh(t);
    ASSERT_EQ(sampler->CachedTriangles().size(), 2u);
    ASSERT_EQ(sampler->CachedWeights().size(), 2u);
    EXPECT_EQ(sampler->CachedTriangles()[0].P2, Vector3(6, 0, 0));
    EXPECT_EQ(sampler->CachedTriangles()[1].P1, Vector3(10, 0, 0));
    EXPECT_EQ(sampler->CachedWeights(), (std::vector<float>{24.0f, 6.0f}));

    // A mesh of nothing but small pieces leaves the cache empty: no point, and the zero vector.
    sampler->Refresh(Triangles({exactlyOne, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}));
    EXPECT_TRUE(sampler->CachedTriangles().empty());
    Vector3 point(7, 7, 7);
    EXPECT_FALSE(sampler->GetRandomPoint(point));
    EXPECT_EQ(point, Vector3::Zero());
}

TEST_F(NavMeshManagerTest, APointIsTheTriangleOfTheDrawnAreaIntervalAndTheSquareRootMappingInsideIt) {
    NavMeshManager* sampler = MakeSampler();
    sampler->Refresh(Triangles(kBigAndSmall));
    struct Case {
        float pick;  // the triangle draw as a fraction of the summed areas (30)
        float r1, r2;
        Vector3 expected;
    };
    // The draw that lands exactly on 24, the end of the first interval and the start of the second.
    const float boundary = 24.0f / 30.0f;
    ASSERT_EQ(0.0f + 30.0f * boundary, 24.0f);
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.0f, {0, 0, 0}},      // r1 = 0: the first corner
        {boundary, 1.0f, 0.0f, {6, 0, 0}},  // the shared boundary goes to the earlier triangle
        {boundary, 1.0f, 1.0f, {0, 0, 8}},  // s = 1, r2 = 1: the third corner
        {std::nextafter(boundary, 1.0f), 0.0f, 0.0f, {10, 0, 0}},  // just past it: the second
        {0.25f, 0.25f, 0.5f, {1.5f, 0, 2}},                        // 0.5 P1 + 0.25 P2 + 0.25 P3
        {0.9f, 0.25f, 0.5f, {10.75f, 0, 1}},                       // the same mapping in the second triangle
        {1.0f, 1.0f, 0.0f, {13, 0, 0}},                            // the full sum: the last triangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pick " << c.pick << " r1 " << c.r1 << " r2 " << c.r2);
        Engine::Random::SetScript({c.pick, c.r1, c.r2});
        Vector3 point;
        ASSERT_TRUE(sampler->GetRandomPoint(point));
        EXPECT_EQ(Engine::Random::ScriptRemaining(), 0) << "three draws per point";
        EXPECT_NEAR(point.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(point.z, c.expected.z, 1e-5f);
    }
}

TEST_F(NavMeshManagerTest, TrianglesAreDrawnInProportionToTheirAreaAndPointsSpreadEvenlyInside) {
    NavMeshManager* sampler = MakeSampler();
    sampler->Refresh(Triangles(kBigAndSmall));
    const NavMeshManager::Triangle big = sampler->CachedTriangles()[0];
    // The four triangles between the big triangle's corners and its edge midpoints hold a quarter each.
    const Vector3 m12 = (big.P1 + big.P2) * 0.5f;
    const Vector3 m23 = (big.P2 + big.P3) * 0.5f;
    const Vector3 m31 = (big.P3 + big.P1) * 0.5f;
    const std::vector<NavMeshManager::Triangle> quarters = {
        {big.P1, m12, m31}, {m12, big.P2, m23}, {m31, m23, big.P3}, {m12, m23, m31}};
    const int draws = 20000;
    int onBig = 0;
    std::vector<int> inQuarter(4, 0);
    for (int i = 0; i < draws; ++i) {
        Vector3 point;
        ASSERT_TRUE(sampler->GetRandomPoint(point));
        if (point.x < 9.0f) {
            ++onBig;
            ASSERT_TRUE(InsideXZ(big, point)) << point.x << ", " << point.z;
            for (std::size_t q = 0; q < quarters.size(); ++q) {
                if (InsideXZ(quarters[q], point, 0.0f)) {
                    ++inQuarter[q];
                    break;
                }
            }
        } else {
            ASSERT_TRUE(InsideXZ(sampler->CachedTriangles()[1], point)) << point.x << ", " << point.z;
        }
    }
    EXPECT_NEAR(static_cast<double>(onBig) / draws, 0.8, 0.015) << "areas 24 and 6: four to one";
    for (int count : inQuarter) EXPECT_NEAR(static_cast<double>(count) / onBig, 0.25, 0.02);
}

TEST_F(NavMeshManagerTest, TheSameSeedGivesTheSamePoints) {
    NavMeshManager* sampler = MakeSampler();
    sampler->Refresh(Triangles(kBigAndSmall));
    const auto draw = [&] {
        std::vector<Vector3> points(12);
        for (Vector3& p : points) EXPECT_TRUE(sampler->GetRandomPoint(p));
        return points;
    };
    Engine::Random::Seed(7);
    const std::vector<Vector3> first = draw();
    Engine::Random::Seed(7);
    EXPECT_EQ(draw(), first);
    Engine::Random::Seed(8);
    EXPECT_NE(draw(), first);
}

TEST_F(NavMeshManagerTest, OnABakedMeshPointsLieOnTheMeshAndTheLargerFloorIsDrawnMoreOften) {
    // Two separate floors: 12 x 8 units and 4 x 4 units, 8 units apart.
    const std::vector<Vector3> vertices = {{0, 0, 0},  {0, 0, 8},  {12, 0, 8}, {12, 0, 0},
                                           {20, 0, 0}, {20, 0, 4}, {24, 0, 4}, {24, 0, 0}};
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::shared_ptr<const Engine::NavMesh> mesh =
        Engine::NavMeshBaker::Bake(vertices, indices, Engine::NavMeshBuildSettings{});
    ASSERT_NE(mesh, nullptr);
    Navigation().SetNavMesh(mesh);

    NavMeshManager* sampler = MakeSampler();
    EXPECT_EQ(NavMeshManager::Instance(), sampler);
    ASSERT_FALSE(sampler->CachedTriangles().empty()) << "the cache is filled when the sampler is created";
    float bigArea = 0.0f;
    float smallArea = 0.0f;
    for (std::size_t i = 0; i < sampler->CachedTriangles().size(); ++i) {
        EXPECT_GT(sampler->CachedWeights()[i], NavMeshManager::kMinTriangleArea);
        (sampler->CachedTriangles()[i].P1.x < 16.0f ? bigArea : smallArea) += sampler->CachedWeights()[i];
    }
    ASSERT_GT(smallArea, 0.0f);
    ASSERT_GT(bigArea, 4.0f * smallArea);

    const int draws = 4000;
    int onBig = 0;
    for (int i = 0; i < draws; ++i) {
        Vector3 point;
        ASSERT_TRUE(sampler->GetRandomPoint(point));
        Vector3 nearest;
        ASSERT_TRUE(Navigation().SamplePosition(point, 0.5f, nearest));
        ASSERT_LT((nearest - point).Magnitude(), 0.05f) << point.x << ", " << point.y << ", " << point.z;
        if (point.x < 16.0f) ++onBig;
    }
    EXPECT_NEAR(static_cast<double>(onBig) / draws, bigArea / (bigArea + smallArea), 0.03);
}

TEST_F(NavMeshManagerTest, WithoutAMeshThereIsNoPointAndADestroyedSamplerIsNoLongerTheInstance) {
    NavMeshManager* sampler = MakeSampler();
    Vector3 point(1, 2, 3);
    EXPECT_FALSE(sampler->GetRandomPoint(point));
    EXPECT_EQ(point, Vector3::Zero());

    NavMeshManager* second = MakeSampler();
    EXPECT_EQ(NavMeshManager::Instance(), second) << "the sampler created last";
    Engine::Destroy(second->Owner());
    Frames(1);
    EXPECT_EQ(NavMeshManager::Instance(), nullptr);
}

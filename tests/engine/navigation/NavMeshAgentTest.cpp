// Navigation agents walking the test map: reaching destinations around obstacles, the disabled and stopped
// states, destination snapping and re-setting, velocity writes and the frame step they advance in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestMap.h"
#include "tests/support/WorldFixture.h"

using Engine::NavigationSystem;
using Engine::NavMeshAgent;
using Engine::Vector3;

namespace {

constexpr float kRadius = 0.4f;

float DistanceToBox(const NavTestBox& b, const Vector3& p) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return std::sqrt(dx * dx + dz * dz);
}

float NearestBox(const Vector3& p) {
    float d = 1e9f;
    for (const NavTestBox& b : TwoBoxes()) d = std::min(d, DistanceToBox(b, p));
    return d;
}

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Sets its agent's destination from its per-frame call, once, on the first frame.
class DestinationSetter : public Engine::Component {
public:
    Vector3 target;
    bool accepted = false;

protected:
    void OnFrame() override {
        if (Engine::Time::FrameCount() == 1)
            accepted = Owner()->GetComponent<NavMeshAgent>()->SetDestination(target);
    }
};

}  // namespace

ENGINE_COMPONENT(DestinationSetter)

class NavAgent : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        const NavTestGeometry g = FloorWithBoxes(TwoBoxes());
        auto mesh = Engine::NavMeshBaker::Bake(g.vertices, g.indices, TestSettings());
        ASSERT_TRUE(mesh);
        Navigation().SetNavMesh(mesh);
    }

    NavigationSystem& Navigation() { return world->GetSystem<NavigationSystem>(); }

    NavMeshAgent* MakeAgent(const Vector3& at, const char* name = "Agent") {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(at);
        NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
        a->speed = 3.5f;
        a->acceleration = 8;
        return a;
    }

    static Vector3 PositionOf(NavMeshAgent* a) { return a->GetTransform()->Position(); }

    // Runs frames until the agent comes to rest or `maxFrames` pass; returns every position walked.
    std::vector<Vector3> WalkUntilAtRest(NavMeshAgent* a, int maxFrames = 900) {
        std::vector<Vector3> trail;
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            trail.push_back(PositionOf(a));
            if (i > 5 && a->Velocity().SqrMagnitude() == 0) break;
        }
        return trail;
    }
};

TEST_F(NavAgent, ReachesItsDestinationAroundTheBoxesWithoutEverCrossingThem) {
    NavMeshAgent* a = MakeAgent({-6, 0, 0});
    const Vector3 goal{6, 0, 0};
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->HasPath());
    EXPECT_FALSE(a->PathPending());
    EXPECT_FALSE(a->IsPathPartial());

    // The planned corners go around an end of the block, and no leg passes through a box.
    const std::vector<Vector3> corners = a->PathCorners();
    ASSERT_GE(corners.size(), 3u);
    float widest = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        for (int k = 0; k <= 20; ++k) {
            const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], k / 20.0f);
            EXPECT_GE(NearestBox(p), kRadius - 0.1f) << "leg " << i << " at " << p.x << ", " << p.z;
            widest = std::max(widest, std::fabs(p.z));
        }
    }
    EXPECT_GT(widest, 3.3f);
    const float planned = a->RemainingDistance();
    EXPECT_GT(planned, 12.0f);  // longer than the straight line

    const std::vector<Vector3> trail = WalkUntilAtRest(a);
    for (const Vector3& p : trail) {
        EXPECT_GE(NearestBox(p), kRadius - 0.1f) << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, 0.0f, 0.021f);
    }
    EXPECT_LT(Flat(PositionOf(a), goal), 0.01f);
    EXPECT_NEAR(a->RemainingDistance(), 0.0f, 0.01f);
    EXPECT_EQ(a->DesiredVelocity(), Vector3::Zero());
    // At 3.5 units/s the walk takes about planned / 3.5 seconds, plus speeding up and braking.
    EXPECT_LT(trail.size(), static_cast<size_t>((planned / 3.5f + 2) * 60));
}

TEST_F(NavAgent, AcceleratesTowardItsSpeedAndBrakesToRestAtTheStoppingDistance) {
    NavMeshAgent* a = MakeAgent({-6, 0, -6});
    a->stoppingDistance = 1.0f;
    ASSERT_TRUE(a->SetDestination({6, 0, -6}));
    EXPECT_NEAR(a->DesiredVelocity().Magnitude(), 3.5f, 1e-4f);
    EXPECT_GT(a->DesiredVelocity().x, 3.49f);

    Frames(1);
    EXPECT_NEAR(a->Velocity().Magnitude(), 8.0f / 60, 1e-3f);  // one frame of acceleration
    Frames(60);
    EXPECT_NEAR(a->Velocity().Magnitude(), 3.5f, 1e-3f);  // at speed after 0.44 s

    WalkUntilAtRest(a);
    EXPECT_NEAR(a->RemainingDistance(), 1.0f, 0.05f);
    EXPECT_EQ(a->DesiredVelocity(), Vector3::Zero());
    EXPECT_TRUE(a->HasPath());
}

TEST_F(NavAgent, DisabledAgentStaysPutReadsZeroVelocityAndIgnoresWrites) {
    NavMeshAgent* a = MakeAgent({-6, 0, 0});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    Frames(30);
    const Vector3 stoppedAt = PositionOf(a);
    ASSERT_GT(a->Velocity().Magnitude(), 1.0f);

    a->SetEnabled(false);
    EXPECT_EQ(a->Velocity(), Vector3::Zero());
    EXPECT_EQ(a->DesiredVelocity(), Vector3::Zero());
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->SetDestination({6, 0, 6}));
    a->SetVelocity({3, 0, 0});
    EXPECT_EQ(a->Velocity(), Vector3::Zero());
    Frames(30);
    EXPECT_EQ(PositionOf(a), stoppedAt);
    EXPECT_EQ(a->Destination(), stoppedAt);

    // Enabling snaps the object, moved meanwhile into the bottom of a box, to the nearest mesh point: the
    // floor just west of the box (0.67 away), not the box top (1.7 away).
    a->GetTransform()->SetPosition({-0.8f, 0.3f, 2.0f});
    a->SetEnabled(true);
    const Vector3 snapped = PositionOf(a);
    EXPECT_NEAR(snapped.y, 0.0f, 0.021f);
    EXPECT_NEAR(snapped.x, -1 - kRadius, 0.12f);
    EXPECT_NEAR(snapped.z, 2.0f, 0.12f);
    Frames(10);
    EXPECT_EQ(PositionOf(a), snapped);  // no destination after re-enabling
}

TEST_F(NavAgent, OffMeshDestinationsSnapAndUnreachableOnesEndAtTheNearestReachablePoint) {
    NavMeshAgent* a = MakeAgent({-6, 0, 0});
    // Inside the north box, at floor height: the nearest floor point is just outside its west face.
    ASSERT_TRUE(a->SetDestination({-0.8f, 0, 1.8f}));
    EXPECT_FALSE(a->IsPathPartial());
    Vector3 d = a->Destination();
    EXPECT_NEAR(d.x, -1 - kRadius, 0.12f);
    EXPECT_NEAR(d.z, 1.8f, 0.12f);
    EXPECT_NEAR(d.y, 0.0f, 0.021f);
    WalkUntilAtRest(a);
    EXPECT_LT(Flat(PositionOf(a), d), 0.01f);

    // High above the box: the nearest mesh point is on its top, an island no walk reaches. The path is
    // partial and leads to the floor point nearest to it.
    ASSERT_TRUE(a->SetDestination({0, 2.5f, 1.8f}));
    EXPECT_TRUE(a->IsPathPartial());
    d = a->Destination();
    EXPECT_NEAR(d.y, 0.0f, 0.021f);
    EXPECT_GE(NearestBox(d), kRadius - 0.1f);
    WalkUntilAtRest(a);
    EXPECT_LT(Flat(PositionOf(a), d), 0.01f);

    // Beyond the bounded search nothing changes.
    const Vector3 before = a->Destination();
    Engine::LogCapture capture;
    EXPECT_FALSE(a->SetDestination({40, 0, 40}));
    EXPECT_EQ(a->Destination(), before);
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning, "no navigation mesh lies near its destination"), 1);
}

TEST_F(NavAgent, SettingTheSameDestinationAgainKeepsThePathAndTheMotion) {
    // Two agents walk mirrored routes; one is given its destination again every frame (with offsets up
    // to 1e-4). Both must walk exactly the same steps.
    NavMeshAgent* once = MakeAgent({-6, 0, 5}, "Once");
    NavMeshAgent* again = MakeAgent({-6, 0, -5}, "Again");
    ASSERT_TRUE(once->SetDestination({6, 0, 5}));
    ASSERT_TRUE(again->SetDestination({6, 0, -5}));
    const std::vector<Vector3> corners = again->PathCorners();
    for (int i = 0; i < 120; ++i) {
        const float wobble = (i % 2 ? 1 : -1) * 0.5e-4f;
        EXPECT_TRUE(again->SetDestination({6 + wobble, 0, -5 - wobble}));
        if (i == 0) {
            EXPECT_EQ(again->PathCorners(), corners);
        }
        Frames(1);
        const Vector3 p = PositionOf(once), q = PositionOf(again);
        ASSERT_EQ(p.x, q.x) << "frame " << i;
        ASSERT_EQ(p.z, -q.z) << "frame " << i;
    }
    EXPECT_EQ(again->Destination().z, -once->Destination().z);

    // A destination farther than 1e-4 away plans anew.
    ASSERT_TRUE(again->SetDestination({6, 0, -6}));
    EXPECT_NEAR(again->Destination().z, -6.0f, 1e-3f);
}

TEST_F(NavAgent, StoppedAgentHoldsItsPositionKeepsItsPathAndResumes) {
    NavMeshAgent* a = MakeAgent({-6, 0, 0});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    Frames(40);
    a->SetStopped(true);
    EXPECT_TRUE(a->IsStopped());
    const Vector3 held = PositionOf(a);
    const float remaining = a->RemainingDistance();
    a->SetVelocity({0, 0, 3});
    Frames(60);
    EXPECT_EQ(PositionOf(a), held);
    EXPECT_EQ(a->Velocity(), Vector3::Zero());
    EXPECT_TRUE(a->HasPath());
    EXPECT_FLOAT_EQ(a->RemainingDistance(), remaining);

    a->SetStopped(false);
    Frames(1);
    EXPECT_NEAR(a->Velocity().Magnitude(), 8.0f / 60, 1e-3f);  // resumes from rest
    WalkUntilAtRest(a);
    EXPECT_LT(Flat(PositionOf(a), {6, 0, 0}), 0.01f);
}

TEST_F(NavAgent, AWrittenVelocityDrivesTheNextAdvanceOnTheMeshAndSteeringGoesOnFromIt) {
    NavMeshAgent* a = MakeAgent({-6, 0, -6});
    ASSERT_TRUE(a->SetDestination({6, 0, -6}));
    Frames(90);  // at full speed east
    const Vector3 before = PositionOf(a);
    a->SetVelocity({0, 5, 3});  // north; the vertical part is ignored on the surface
    EXPECT_EQ(a->Velocity(), Vector3(0, 5, 3));
    Frames(1);
    const Vector3 after = PositionOf(a);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.z - before.z, 3.0f / 60, 1e-4f);
    EXPECT_NEAR(after.y, 0.0f, 0.021f);
    EXPECT_NEAR(a->Velocity().z, 3.0f, 1e-3f);
    // Steering continues from the written velocity: the next frame turns it by one frame of acceleration.
    Frames(1);
    EXPECT_NEAR((a->Velocity() - Vector3(0, 0, 3)).Magnitude(), 8.0f / 60, 1e-3f);

    // A velocity off the edge of the floor slides along the edge and stays on the mesh.
    for (int i = 0; i < 120; ++i) {
        a->SetVelocity({0, 0, -6});
        Frames(1);
        EXPECT_GE(PositionOf(a).z, -10 + kRadius);
    }
    EXPECT_NEAR(PositionOf(a).z, -10 + kRadius + 0.1f, 0.11f);
    EXPECT_EQ(a->Velocity(), Vector3::Zero());  // pressed against the edge, it no longer moves
    EXPECT_TRUE(a->HasPath());
    WalkUntilAtRest(a);
    EXPECT_LT(Flat(PositionOf(a), {6, 0, -6}), 0.01f);
}

TEST_F(NavAgent, ADestinationSetInAPerFrameCallMovesTheAgentInThatSameFrame) {
    NavMeshAgent* a = MakeAgent({-6, 0, 0});
    auto* setter = a->Owner()->AddComponent<DestinationSetter>();
    setter->target = {-6, 0, 6};
    const Vector3 start = PositionOf(a);
    Frames(1);
    EXPECT_TRUE(setter->accepted);
    EXPECT_NEAR(PositionOf(a).z - start.z, 8.0f / 60 / 60, 1e-5f);
}

TEST_F(NavAgent, TheObjectStandsBaseOffsetAboveTheSurfaceAndMayBeMovedByOthers) {
    NavMeshAgent* a = MakeAgent({-6, 3, 0});
    a->baseOffset = 0.9f;
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_NEAR(PositionOf(a).y, 0.9f, 0.021f);
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    Frames(30);
    EXPECT_NEAR(PositionOf(a).y, 0.9f, 0.021f);

    // Moved by other code: the agent continues from there, re-planned.
    a->GetTransform()->SetPosition({5, 0.9f, 6});
    WalkUntilAtRest(a);
    EXPECT_LT(Flat(PositionOf(a), {6, 0, 0}), 0.01f);
    EXPECT_NEAR(PositionOf(a).y, 0.9f, 0.021f);
}

TEST_F(NavAgent, WithoutAMeshAnAgentStandsStillAndSaysWhyOnce) {
    Navigation().SetNavMesh(nullptr);
    NavMeshAgent* a = MakeAgent({-6, 0, 0});
    EXPECT_FALSE(a->SetDestination({6, 0, 0}));
    EXPECT_FALSE(a->SetDestination({6, 0, 1}));
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "there is no navigation mesh"), 1);
    Frames(10);
    EXPECT_EQ(PositionOf(a), Vector3(-6, 0, 0));
    EXPECT_FALSE(a->IsOnNavMesh());
}

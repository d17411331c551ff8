/*
 * Checks the vector types and the rectangle with small hand-computed cases. Exact equality is used
 * where a result must be returned untouched or is exactly representable, and a tolerance where
 * rounding can enter. Many cases sit on a limit: very short vectors, clamped parameters, opposite
 * directions, zero frame time and shared edges. The smoothing tests instead run many steps,
 * passing the velocity from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace Engine;
using MathTest::Near;

TEST(Vector3, NormaliseTurnsVectorsOfAtMostOneHundredThousandthIntoZero) {
    // The limit is inclusive: a length of 1e-5 gives zero, while 2e-5 gives a unit vector.
    EXPECT_EQ(Vector3(1e-5f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3(2e-5f, 0.0f, 0.0f).Normalized(), Vector3::Right()));
    EXPECT_TRUE(Near(Vector3(3.0f, 0.0f, 4.0f).Normalized(), Vector3(0.6f, 0.0f, 0.8f)));
    Vector3 v{0.0f, -7.0f, 0.0f};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Down());
    // The two- and four-component types also turn a vector this short into zero.
    EXPECT_EQ(Vector2(0.0f, 1e-6f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 1e-6f).Normalized(), Vector4::Zero());
}

// With x right, y up and z forward, each product of two axes in cyclic order gives the third, and
// swapping the operands flips the sign.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

TEST(Vector3, AngleAndSignedAngleFollowTheClockwiseAboutAxisRule) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The sign depends on the axis: forward to right is 90 about up and -90 about down. For
    // forward to back the cross product is zero and gives no sign, so 180 is reported as positive.
    // A zero vector gives 0 for both angles.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f, 90.0f},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), 90.0f, -90.0f},
        {Vector3::Forward(), Vector3::Right(), Vector3::Down(), 90.0f, -90.0f},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right(), 90.0f, 90.0f},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180.0f, 180.0f},
        {Vector3::Forward(), Vector3(1.0f, 0.0f, 1.0f), Vector3::Up(), 45.0f, 45.0f},
        {Vector3::Forward(), Vector3::Forward() * 5.0f, Vector3::Up(), 0.0f, 0.0f},
        {Vector3::Zero(), Vector3::Right(), Vector3::Up(), 0.0f, 0.0f},
        {Vector3::Forward(), Vector3::Zero(), Vector3::Up(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4f);
    }
    // Small angles keep their precision.
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3(0.0001f, 0.0f, 1.0f)), 0.0057296f, 1e-5f);
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    // In the plane the positive direction is counter-clockwise, from x towards y, the opposite of
    // the clockwise rule for the 3D version.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Up(), Vector2::Right()), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2::SignedAngle(Vector2::Zero(), Vector2::Right()), 0.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(Vector3, ProjectionsHandleShortNormals) {
    Vector3 v{3.0f, 4.0f, 5.0f};
    // The normal need not be unit length: dot 8 over squared length 4 is 2, times (0, 2, 0) is (0,
    // 4, 0), which is taken off v.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Up() * 2.0f), Vector3(3.0f, 0.0f, 5.0f)));
    // A normal this short defines no plane, so v comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0.0f, 9e-6f, 0.0f)), v);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Up() * 3.0f), Vector3(0.0f, 4.0f, 0.0f)));
    // The part along a zero vector is zero, so Project and ProjectOnPlane still add up to v.
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f)));
}

TEST(Vector3, MoveTowardsAndClampMagnitudeStopAtTheirLimits) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), Vector3(10.0f, 0.0f, 0.0f), 3.0f),
                     Vector3(3.0f, 0.0f, 0.0f)));
    // The distance is about 1.41, less than the step of 3, so the target itself is returned and
    // not a point beyond it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1.0f, 1.0f, 0.0f), 3.0f),
              Vector3(1.0f, 1.0f, 0.0f));
    // With no distance and no step, dividing by the distance would give NaN.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::One(), Vector3::One(), 0.0f), Vector3::One());
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), Vector3(0.0f, 0.0f, 2.0f)));
    // A vector already within the limit must not be stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 2.0f), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One());
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One() * 2.0f);
    EXPECT_EQ(Vector3::Scale(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 5.0f, 6.0f)),
              Vector3(4.0f, 10.0f, 18.0f));
    // Min and Max work per component, so the result can mix both inputs.
    EXPECT_EQ(Vector3::Min(Vector3(1.0f, 5.0f, 3.0f), Vector3(4.0f, 2.0f, 6.0f)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3::Max(Vector3(1.0f, 5.0f, 3.0f), Vector3(4.0f, 2.0f, 6.0f)), Vector3(4.0f, 5.0f, 6.0f));
}

TEST(Vector3Slerp, TurnsDirectionSphericallyAndLengthLinearly) {
    Vector3 mid = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f);
    // The lengths 1 and 3 average to 2. A straight lerp would give (1.5, 0, 0.5), about 1.58 long
    // and 72 degrees from forward, so these checks tell the two apart.
    EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Forward()), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Right()), 45.0f, 1e-3f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), -1.0f), Vector3::Forward()));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 2.0f), Vector3::Right()));
}

TEST(Vector3Slerp, DegenerateInputsNeverGiveNaN) {
    // A zero input falls back to a straight lerp.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Zero(), Vector3::Right() * 4.0f, 0.25f), Vector3::Right()));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Up() * 2.0f, Vector3::Zero(), 0.5f), Vector3::Up()));
    // Opposite directions turn about a fixed perpendicular axis; the halfway point is perpendicular.
    const Vector3 directions[] = {Vector3::Forward(), Vector3::Up(), Vector3::Right(),
                                  Vector3(1.0f, 2.0f, -3.0f)};
    // The cross product of d and -d is zero, so the turning axis has to be chosen separately. The
    // angle must still grow evenly, for example 45 degrees at t = 0.25, with the length unchanged.
    for (Vector3 d : directions) {
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
            Vector3 r = Vector3::Slerp(d, -d, t);
            ASSERT_TRUE(MathTest::Finite(r));
            EXPECT_NEAR(r.Magnitude(), d.Magnitude(), 1e-4f);
            EXPECT_NEAR(Vector3::Angle(d, r), 180.0f * t, 1e-2f);
        }
    }
    // Either side is accepted, but not up or down: a half turn between horizontal directions stays
    // level.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f), Vector3::Right()) ||
                Near(Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f), Vector3::Left()));
    // Parallel inputs.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Up(), Vector3::Up() * 3.0f, 0.5f), Vector3::Up() * 2.0f));
}

TEST(Vector3SmoothDamp, ReachesTheTargetWithoutOvershootAndIgnoresZeroFrameTime) {
    Vector3 velocity{1.0f, 2.0f, 3.0f};
    // A frame time of 0 must return the current value and leave the velocity alone, since dividing
    // by it would spoil both.
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::One(), Vector3::Zero(), velocity, 0.2f, 0.0f), Vector3::One());
    EXPECT_EQ(velocity, Vector3(1.0f, 2.0f, 3.0f));

    const Vector3 target{10.0f, -4.0f, 2.0f};
    // The steps range from a normal frame to one far longer than the smoothing time of 0.3, where
    // a simple integration would overshoot.
    for (float dt : {1.0f / 60.0f, 0.25f, 2.0f}) {
        Vector3 value = Vector3::Zero();
        // The velocity is state carried between calls, so it is cleared before each run; left
        // over, it would affect the next one.
        velocity = Vector3::Zero();
        for (int i = 0; i < 2000; ++i) {
            Vector3 next = Vector3::SmoothDamp(value, target, velocity, 0.3f, dt);
            ASSERT_TRUE(MathTest::Finite(next));
            // Never past the target along the approach direction.
            ASSERT_GE(Vector3::Dot(target - next, target), -1e-4f) << "dt " << dt;
            ASSERT_LE(Vector3::Distance(next, target), Vector3::Distance(value, target) + 1e-5f);
            value = next;
        }
        EXPECT_TRUE(Near(value, target, 1e-3f));
    }
    Vector2 velocity2;
    // One step of 100 smoothing times must land close to 5 without exceeding it.
    Vector2 out = Vector2::SmoothDamp(Vector2::Zero(), Vector2(5.0f, 0.0f), velocity2, 0.1f, 10.0f);
    EXPECT_NEAR(out.x, 5.0f, 1e-2f);
    EXPECT_LE(out.x, 5.0f);
    EXPECT_EQ(out.y, 0.0f);
}

TEST(Vector3SmoothDamp, MaxSpeedLimitsTheLengthOfTheStep) {
    Vector3 velocity;
    Vector3 value;
    for (int i = 0; i < 5; ++i) {
        Vector3 next = Vector3::SmoothDamp(value, Vector3(100.0f, 100.0f, 0.0f), velocity, 0.1f, 0.1f, 2.0f);
        // At a speed of 2 for 0.1 seconds the step is at most 0.2 long. The diagonal target
        // matters: a limit applied per axis would allow about 0.28.
        EXPECT_LE(Vector3::Distance(next, value), 2.0f * 0.1f + 1e-4f);
        value = next;
    }
}

TEST(Vector2Int, ConvertsAndRoundsHalfToEven) {
    // Halves go to the even neighbour, so 2.5 becomes 2 and not 3, while 3.5 becomes 4.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, 3.5f)), Vector2Int(2, 4));
    // Floor goes towards negative infinity: -0.5 becomes -1, where a plain cast to int would give
    // 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.9f)), Vector2Int(-1, 1));
    EXPECT_EQ(ToVector2(Vector2Int(1920, 1080)), Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(Vector2Int(3, 4).SqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(ToVector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(ToVector2(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f));
}

TEST(Rect, ContainsIncludesLowerEdgesAndExcludesUpperEdges) {
    // Given as x, y, width and height, so it covers x from 10 to 110 and y from 20 to 70.
    const Rect r{10.0f, 20.0f, 100.0f, 50.0f};
    EXPECT_TRUE(r.Contains({10.0f, 20.0f}));
    EXPECT_TRUE(r.Contains({109.9f, 69.9f}));
    // With the upper edges left out, a point on the border of two adjoining rectangles belongs to
    // one of them.
    EXPECT_FALSE(r.Contains({110.0f, 30.0f}));
    EXPECT_FALSE(r.Contains({50.0f, 70.0f}));
    EXPECT_FALSE(r.Contains({9.9f, 30.0f}));
    EXPECT_EQ(r.Max(), Vector2(110.0f, 70.0f));
    EXPECT_EQ(r.Center(), Vector2(60.0f, 45.0f));
    // A negative size is read as its normalised rectangle.
    EXPECT_TRUE(Rect(110.0f, 70.0f, -100.0f, -50.0f).Contains({50.0f, 50.0f}));
    // MinMaxRect takes two corners, so the size is 4 - 1 = 3 by 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), Rect(1.0f, 2.0f, 3.0f, 4.0f));
    // The shared area is x 100 to 110 and y 60 to 70. The next rectangle merely touches the edge
    // at x = 110, which does not count as overlap.
    EXPECT_TRUE(r.Overlaps(Rect{100.0f, 60.0f, 50.0f, 50.0f}));
    EXPECT_FALSE(r.Overlaps(Rect{110.0f, 20.0f, 5.0f, 5.0f}));
}

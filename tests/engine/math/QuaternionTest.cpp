/*
 * Pins down the rotation conventions and the edge cases of the quaternion type. Most tests build a
 * rotation from Euler angles in degrees, then either turn known axes with it or compare it with a
 * second rotation built another way. Comparisons normally go through SameRotation, because a
 * quaternion and its negative describe the same rotation; exact equality is kept for fixed results
 * such as identity. Zero, parallel and opposite inputs are covered next to the ordinary ones,
 * since there an axis or a length to divide by disappears.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace Engine;
using MathTest::Near;
using MathTest::SameRotation;

TEST(QuaternionConvention, PositiveAnglesPitchDownTurnRightAndRollUpOverToTheLeft) {
    // Euler angles are pitch about x, yaw about y and roll about z, in degrees.
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Rows with two angles show the order. For (90, 90, 0) acting on up, the pitch first takes up
    // to forward, then the yaw takes forward to right. Swapping the two steps would leave up at
    // forward.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
        {{0.0f, -90.0f, 0.0f}, Vector3::Forward(), Vector3::Left()},
        {{0.0f, 180.0f, 0.0f}, Vector3::Forward(), Vector3::Back()},
        {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        {{-90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Up()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Up(), Vector3::Left()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        {{0.0f, 0.0f, 90.0f}, Vector3::Forward(), Vector3::Forward()},
        // Roll first, then pitch, then yaw: the right vector rolled up, then turned with the yaw.
        {{0.0f, 90.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
        {{90.0f, 90.0f, 0.0f}, Vector3::Up(), Vector3::Right()},
        {{45.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3(std::sqrt(0.5f), -std::sqrt(0.5f), 0.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f))
            << "Euler" << testing::PrintToString(c.euler) << " * " << testing::PrintToString(c.input);
    }
}

TEST(QuaternionConvention, EulerIsYawTimesPitchTimesRoll) {
    // The last two sets go past the usual ranges, with a pitch of 200 and a roll of 400, so the
    // rule has to hold without wrapping the angles first.
    const Vector3 angles[] = {
        {10.0f, 20.0f, 30.0f}, {-45.0f, 135.0f, 60.0f}, {89.0f, -170.0f, 5.0f}, {200.0f, 300.0f, 400.0f}};
    for (Vector3 a : angles) {
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::Up()) *
                              Quaternion::AngleAxis(a.x, Vector3::Right()) *
                              Quaternion::AngleAxis(a.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a), composed, 1e-3f)) << testing::PrintToString(a);
        EXPECT_TRUE(MathTest::IsUnit(Quaternion::Euler(a)));
    }
}

TEST(QuaternionEuler, AnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Negative angles come back with 360 added, so -30 reads as 330, and whole turns drop out, so
    // 450 reads as 90. Pitch 120 takes forward to (0, -0.87, -0.5); pitch 60 with a yaw of 180
    // does the same, and the roll of 180 makes the up vector agree too.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 60.0f, 10.0f}, {30.0f, 60.0f, 10.0f}},
        {{-30.0f, -60.0f, -10.0f}, {330.0f, 300.0f, 350.0f}},
        {{0.0f, 360.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 450.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        {{89.0f, 10.0f, 20.0f}, {89.0f, 10.0f, 20.0f}},
        {{-89.0f, 200.0f, 300.0f}, {271.0f, 200.0f, 300.0f}},
        // Pitch beyond 90 reads back as the equivalent rotation with pitch in [-90, 90].
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        {{0.0f, -0.00001f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            // The upper bound is strict. For the input yaw of -0.00001, adding 360 in float rounds
            // to exactly 360, which must be reported as 0 instead.
            EXPECT_LT(v, 360.0f);
        }
        EXPECT_LT(MathTest::AngleGap(e.x, c.out.x), 1e-3f)
            << testing::PrintToString(c.in) << " -> " << testing::PrintToString(e);
        EXPECT_LT(MathTest::AngleGap(e.y, c.out.y), 1e-3f)
            << testing::PrintToString(c.in) << " -> " << testing::PrintToString(e);
        EXPECT_LT(MathTest::AngleGap(e.z, c.out.z), 1e-3f)
            << testing::PrintToString(c.in) << " -> " << testing::PrintToString(e);
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same vertical axis, so the rotation fixes
// just their difference or sum. The readback puts all of it in yaw: (90, 30, 40) has yaw 30 - 40 =
// -10, read as 350, and (270, 0, 15) has yaw 15.
TEST(QuaternionEuler, StraightUpOrDownGivesTheWholeTurnToYaw) {
    const Vector3 cases[] = {
        {90.0f, 30.0f, 0.0f}, {-90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 40.0f}, {270.0f, 0.0f, 15.0f}};
    for (Vector3 in : cases) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.EulerAngles();
        // Roll must be exactly 0 here, not merely close to it.
        EXPECT_EQ(e.z, 0.0f) << testing::PrintToString(in);
        // The angles may differ from the input, so the rotation rebuilt from them is what gets
        // compared.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << testing::PrintToString(in);
    }
    EXPECT_NEAR(Quaternion::Euler(90.0f, 30.0f, 0.0f).EulerAngles().y, 30.0f, 1e-3f);
}

// Compares rotations and not angle triples, since several triples give the same rotation and
// pitches beyond 90 read back differently. The fixed seed makes a failing input repeatable, and
// the ASSERT forms stop at the first one.
TEST(QuaternionEuler, RoundTripsEveryRotation) {
    RandomGenerator random(12345);
    for (int i = 0; i < 2000; ++i) {
        Vector3 in = {random.Range(-360.0f, 360.0f), random.Range(-360.0f, 360.0f),
                      random.Range(-360.0f, 360.0f)};
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.EulerAngles();
        ASSERT_TRUE(e.x >= 0.0f && e.x < 360.0f && e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f &&
                    e.z < 360.0f);
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << testing::PrintToString(in);
    }
}

TEST(QuaternionAngleAxis, ZeroAxisGivesIdentityAndAxisNeedNotBeUnit) {
    EXPECT_EQ(Quaternion::AngleAxis(90.0f, Vector3::Zero()), Quaternion::Identity());
    // An axis of length 5 must act like the unit axis; without normalising, the result would not
    // be a pure rotation.
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(90.0f, Vector3::Up() * 5.0f) * Vector3::Forward(), Vector3::Right()));
    float degrees = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(70.0f, Vector3(1.0f, 1.0f, 0.0f)).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1.0f, 1.0f, 0.0f).Normalized()));
    // The identity has no axis of its own, so right is reported by convention. Both outputs still
    // hold the 70 degree result at this point, so the call has to overwrite them.
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vector3::Right());
}

// None of these directions is vertical, so world up always gives a usable right vector. The
// vertical cases are in the degenerate test.
TEST(QuaternionLookRotation, PointsForwardWithUpKeptUpright) {
    const Vector3 forwards[] = {Vector3::Forward(), Vector3::Right(), Vector3::Back(),
                                Vector3(1.0f, 1.0f, 1.0f), Vector3(-3.0f, -0.5f, 2.0f)};
    for (Vector3 f : forwards) {
        Quaternion q = Quaternion::LookRotation(f);
        ASSERT_TRUE(MathTest::Finite(q));
        EXPECT_TRUE(MathTest::IsUnit(q));
        EXPECT_TRUE(Near(q * Vector3::Forward(), f.Normalized())) << testing::PrintToString(f);
        // The right vector stays horizontal and the up vector leans upwards.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vector3::Up()).y, 0.0f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    // The second argument sets the roll: up ends at left, which is what a roll of 90 does.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward(), Vector3::Left()),
                             Quaternion::Euler(0.0f, 0.0f, 90.0f)));
}

TEST(QuaternionLookRotation, DegenerateInputsGiveDefinedRotations) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    struct Case {
        Vector3 forward, up;
    };
    // In these rows up is parallel, opposite or nearly parallel to forward, or is zero. The cross
    // product that would give the right axis is then zero or tiny, and normalising it blindly
    // could yield NaN.
    const Case cases[] = {{Vector3::Up(), Vector3::Up()},
                          {Vector3::Down(), Vector3::Up()},
                          {Vector3::Up() * 3.0f, Vector3::Down()},
                          {Vector3::Forward(), Vector3::Zero()},
                          {Vector3(0.0f, 1.0f, 1e-7f), Vector3::Up()}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ASSERT_TRUE(MathTest::Finite(q));
        EXPECT_TRUE(MathTest::IsUnit(q));
        // Even when the up hint is useless, the forward direction must be honoured.
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized(), 1e-4f));
    }
    // Looking straight up is a pure pitch.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(-90.0f, 0.0f, 0.0f)));
}

TEST(QuaternionFromToRotation, HandlesZeroParallelAndOppositeVectors) {
    // A zero vector has no direction to turn from or to, so either argument being zero gives
    // exactly identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Up(), Vector3::Up() * 4.0f),
                             Quaternion::Identity()));
    const Vector3 directions[] = {Vector3::Forward(), Vector3::Up(), Vector3::Down(), Vector3::Right(),
                                  Vector3(1.0f, -2.0f, 0.5f)};
    for (Vector3 a : directions) {
        // Opposite vectors have a zero cross product, and any perpendicular axis would do. The
        // result must still be a finite half turn that takes a to -a.
        Quaternion q = Quaternion::FromToRotation(a, -a);
        ASSERT_TRUE(MathTest::Finite(q));
        EXPECT_TRUE(MathTest::IsUnit(q));
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 180.0f, 1e-3f);
        EXPECT_TRUE(Near(q * a, -a, 1e-4f)) << testing::PrintToString(a);
    }
    // Forward to back turns about up (a half turn of yaw), not upside down.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
    // The pairs include each direction with itself and the up and down opposites.
    for (Vector3 a : directions) {
        for (Vector3 b : directions) {
            Quaternion q = Quaternion::FromToRotation(a, b);
            EXPECT_TRUE(Near(q * a.Normalized(), b.Normalized(), 1e-4f));
            // The turn is no larger than the angle between the vectors, which rules out extra
            // twist about the target.
            EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(a, b), 1e-2f);
        }
    }
}

TEST(QuaternionSlerp, InterpolatesAlongTheShortestPathWithClampedT) {
    Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    Quaternion b = Quaternion::Euler(0.0f, 100.0f, 0.0f);
    // The yaws are 90 degrees apart, so halfway is 10 + 45 = 55, and a quarter of the way is 10 +
    // 22.5 = 32.5.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 55.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0.0f, 32.5f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    // Without the clamp, t = 2 carries on past b: 10 + 2 * 90 = 190.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0.0f, 190.0f, 0.0f)));
    // b given as its negative (the same rotation) still goes the short way.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0.0f, 55.0f, 0.0f)));
    // 350 -> 10 degrees passes through 0, not 180.
    EXPECT_TRUE(SameRotation(
        Quaternion::Slerp(Quaternion::Euler(0.0f, 350.0f, 0.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f), 0.5f),
        Quaternion::Identity()));
    // Equal inputs have no angle between them, so a formula that divides by its sine would give 0
    // / 0.
    EXPECT_TRUE(MathTest::IsUnit(Quaternion::Slerp(a, a, 0.5f)));
}

TEST(QuaternionLerp, IsNormalisedAndSignCorrected) {
    Quaternion a = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        Quaternion l = Quaternion::Lerp(a, negB, t);
        EXPECT_TRUE(MathTest::IsUnit(l));
        // Blending toward negB without flipping its sign would go the long way round: at t = 0.5
        // the angle would be 135 degrees instead of 45.
        EXPECT_LE(Quaternion::Angle(a, l), 90.0f + 1e-3f);
    }
    // At the midpoint a normalised lerp agrees with a slerp by symmetry. At other values between 0
    // and 1 the two differ slightly, so no such angle is pinned here.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
}

TEST(Quaternion, InverseAngleRotateTowardsAndEquality) {
    Quaternion q = Quaternion::Euler(20.0f, 40.0f, 60.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(
        Near(Quaternion::Inverse(q) * (q * Vector3(1.0f, 2.0f, 3.0f)), Vector3(1.0f, 2.0f, 3.0f), 1e-5f));
    // A zero quaternion cannot be inverted by dividing by its squared length, so identity is
    // returned.
    EXPECT_EQ(Quaternion::Inverse(Quaternion{0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::Identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 30.0f, 0.0f)), 30.0f,
                1e-3f);
    // A yaw of 270 is the same as 90 the other way, and the smaller angle is reported.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 270.0f, 0.0f)), 90.0f,
                1e-3f);
    // The cosine of half this angle rounds to 1 in float, so taking the arc cosine of the dot
    // product would give 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 0.01f, 0.0f)), 0.01f,
                1e-4f);

    Quaternion target = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The last argument is the largest step in degrees. Here 30 of the 90 are covered, while a
    // step of 500 stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 30.0f),
                             Quaternion::Euler(0.0f, 30.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 500.0f), target));
    // With no angle left to cover, the target comes back exactly, with no division by a zero
    // angle.
    EXPECT_EQ(Quaternion::RotateTowards(target, target, 5.0f), target);

    // The sign of the whole quaternion is ignored, yet a single degree of roll still counts as a
    // difference.
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(q, Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_FALSE(Quaternion::ApproximatelyEqual(q, Quaternion::Euler(20.0f, 40.0f, 61.0f)));
    EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized(), Quaternion::Identity());
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v), 1e-5f));
    // Pitch takes up to forward and yaw takes that to right. In the next check the yaw leaves up
    // alone, so the pitch ends at forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Up(), Vector3::Right()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Up(), Vector3::Forward()));
}

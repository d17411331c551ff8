/*
 * Checks the scalar helpers: rounding and integer conversion, clamping, interpolation, repeating
 * ranges, angles, smooth damping and Perlin noise. Much of it is tables of inputs with worked
 * answers, while the damping tests feed each result and its velocity into the next call, as a
 * frame loop would. The last test checks not a helper but how the build rounds floating-point
 * sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using namespace Engine;

TEST(Mathf, RoundHalvesToEven) {
    struct Case {
        float in;
        float out;
    };
    // 2.4999998 and 2.5000002 are the floats on either side of 2.5, so just the exact half may go
    // to even. 8388609 is 2^23 + 1, where floats have no fraction left; adding 0.5 and flooring
    // would wrongly give 8388610.
    const Case cases[] = {{0.5f, 0.0f},
                          {1.5f, 2.0f},
                          {2.5f, 2.0f},
                          {3.5f, 4.0f},
                          {-0.5f, -0.0f},
                          {-1.5f, -2.0f},
                          {-2.5f, -2.0f},
                          {2.4999998f, 2.0f},
                          {2.5000002f, 3.0f},
                          {0.125f * 100.0f, 12.0f},
                          {-3.7f, -4.0f},
                          {7.0f, 7.0f},
                          {8388609.0f, 8388609.0f},
                          {1e20f, 1e20f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << "Round(" << c.in << ")";
        // -0.0 equals 0.0 in a comparison, so the sign is checked apart: rounding -0.5 must keep
        // it.
        EXPECT_EQ(std::signbit(Mathf::Round(c.in)), std::signbit(c.out)) << "sign of Round(" << c.in << ")";
    }
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(0.125f * 100.0f), 12);
}

TEST(Mathf, IntConversionsSaturateAndNeverOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Casting an out-of-range float or a NaN to int is undefined in C++, so the helpers must limit
    // the value first: too large gives the nearest int limit, and NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    // Truncation goes towards zero, unlike the floor, which takes -1.5 to -2.
    EXPECT_EQ(Mathf::TruncToInt(-1.7f), -1);
    EXPECT_EQ(Mathf::TruncToInt(1.7f), 1);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(Mathf, ClampAcceptsMixedArgumentTypes) {
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 10), 0);
    EXPECT_EQ(Mathf::Clamp(0.25, 0.0, 1.0), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    // The int is promoted to float; converting the other way would give 3.
    EXPECT_EQ(Mathf::Max(2, 3.5f), 3.5f);
}

TEST(Mathf, InterpolationClampsWhereDocumented) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // An empty range has no position to report and would divide by zero, so the result is 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    // A descending range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Just 1 is left to go, so a step of 3 lands on the target and not past it.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, PeriodicHelpersStayInRange) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length: 4 over 3 comes back to 2, while Repeat gives 1.
    // At t = length Repeat restarts at 0 but PingPong peaks at 3. In the last row, -0.000001 + 360
    // rounds to 360 as a float, which is outside the range, so Repeat must return 0.
    const Case cases[] = {{0.0f, 3.0f, 0.0f, 0.0f},  {4.0f, 3.0f, 1.0f, 2.0f},
                          {-1.0f, 3.0f, 2.0f, 1.0f}, {3.0f, 3.0f, 0.0f, 3.0f},
                          {7.5f, 3.0f, 1.5f, 1.5f},  {5.0f, 0.0f, 0.0f, 0.0f},
                          {-6.0f, 3.0f, 0.0f, 0.0f}, {-0.000001f, 360.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat)
            << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f)
            << "PingPong(" << c.t << ", " << c.length << ")";
        float r = Mathf::Repeat(c.t, c.length);
        // The upper bound is exclusive, so a length of 0 leaves no valid range to check.
        if (c.length > 0.0f) {
            EXPECT_TRUE(r >= 0.0f && r < c.length);
        }
    }
}

TEST(Mathf, AnglesTakeTheShortestWayRound) {
    struct Case {
        float current, target, delta;
    };
    // Differences lie above -180 and up to 180 inclusive, so both half turns from 0 come out as
    // +180. Whole turns drop out: 45 - 720 = -675, plus 720, is 45.
    const Case cases[] = {{10.0f, 30.0f, 20.0f},  {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
                          {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {720.0f, 45.0f, 45.0f},
                          {-90.0f, 90.0f, 180.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    // The result is current plus part of the shortest difference, 350 + 20 * 0.5, and is not
    // wrapped back below 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 370.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A gap of 0.5 at one million is a relative 5e-7 and passes, while the far smaller 1e-6
    // against zero fails.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

// --- Smooth damp ------------------------------------------------------------------------------------

TEST(MathfSmoothDamp, ZeroFrameTimeReturnsCurrentAndKeepsVelocity) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 10.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    // At rest on the target with no time passed, working out a speed as distance over time would
    // be 0 / 0, and the NaN would stay in the velocity for later frames.
    float resting = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, resting, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(resting, 0.0f);
}

TEST(MathfSmoothDamp, ApproachesMonotonicallyAndNeverOvershoots) {
    // Includes a frame of 3 seconds and a smooth time of 0, where a naive spring step would
    // explode or divide by zero.
    const float frameTimes[] = {1.0f / 60.0f, 0.1f, 0.5f, 3.0f};
    const float smoothTimes[] = {0.0f, 0.05f, 0.3f, 2.0f};
    for (float dt : frameTimes) {
        for (float smoothTime : smoothTimes) {
            for (float target : {10.0f, -10.0f}) {
                float value = 0.0f;
                float velocity = 0.0f;
                // At 60 frames a second, 2000 steps cover about 33 seconds, ample for the slowest
                // smooth time of 2 to settle.
                for (int step = 0; step < 2000; ++step) {
                    float next = Mathf::SmoothDamp(value, target, velocity, smoothTime, dt);
                    ASSERT_TRUE(std::isfinite(next) && std::isfinite(velocity));
                    ASSERT_LE(std::fabs(target - next), std::fabs(target - value))
                        << "dt " << dt << " smooth " << smoothTime << " step " << step;
                    // The value starts at 0, so the remaining distance keeps the target's sign
                    // until it passes the target; the product then turns negative, for either
                    // direction.
                    ASSERT_GE((target - next) * target, 0.0f)
                        << "overshot: dt " << dt << " smooth " << smoothTime;
                    value = next;
                }
                EXPECT_NEAR(value, target, 1e-3f) << "dt " << dt << " smooth " << smoothTime;
            }
        }
    }
}

TEST(MathfSmoothDamp, FollowsTheCriticallyDampedStep) {
    // One step from rest: w = 2 / 0.5 = 4, x = 0.4, e = 1 / (1 + 0.4 + 0.48 * 0.16 + 0.235 * 0.064).
    float velocity = 0.0f;
    float out = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.5f, 0.1f);
    float e = 1.0f / (1.0f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    // This is current minus target, 0 - 1. Then temp is -0.4, e is about 0.6703, the new value 1 -
    // 1.4 * e is about 0.0616 and the velocity 1.6 * e about 1.0725.
    float change = -1.0f;
    float temp = (0.0f + 4.0f * change) * 0.1f;
    EXPECT_FLOAT_EQ(out, 1.0f + (change + temp) * e);
    EXPECT_FLOAT_EQ(velocity, (0.0f - 4.0f * temp) * e);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheStep) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 10; ++i) {
        float next = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 0.1f, 5.0f);
        // At most 5 units a second for 0.1 seconds, so 0.5 a step, with a little slack for
        // rounding.
        EXPECT_LE(next - value, 5.0f * 0.1f + 1e-4f);
        value = next;
    }
    // A function that never moved would also respect the limit, so some progress is required.
    EXPECT_GT(value, 0.0f);
}

// --- Noise ------------------------------------------------------------------------------------------

TEST(MathfPerlinNoise, IsHalfAtLatticePointsAndNonFiniteInput) {
    // Gradient noise is zero at whole coordinates, which maps to the middle of the 0 to 1 range.
    // The loops include negative points and go beyond 256, the distance after which the pattern
    // repeats.
    for (int x = -300; x <= 300; x += 37) {
        for (int y = -300; y <= 300; y += 41) {
            EXPECT_EQ(Mathf::PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f)
                << x << ", " << y;
        }
    }
    EXPECT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 0.3f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(0.3f, std::numeric_limits<float>::quiet_NaN()), 0.5f);
}

TEST(MathfPerlinNoise, StaysInUnitRangeVariesSmoothlyAndRepeats) {
    // Both start at the wrong end so that the first samples replace them. The checks after the
    // loops then fail for noise that stays in range but is nearly flat.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            float x = -50.0f + i * 0.517f;
            float y = -50.0f + j * 0.493f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            low = Mathf::Min(low, n);
            high = Mathf::Max(high, n);
            // Continuity: a tiny step changes the value a little.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f);
        }
    }
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
    // The pattern repeats every 256 units on each axis, so shifts by 256 and -512 change nothing.
    // Quarters stay exact after the shift, so the inputs themselves lose no precision.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1.25f, 2.75f), Mathf::PerlinNoise(1.25f + 256.0f, 2.75f - 512.0f));
    EXPECT_NE(Mathf::PerlinNoise(1.25f, 2.75f), Mathf::PerlinNoise(2.75f, 1.25f));
}

// Samples on a lattice line (a whole coordinate) take a shorter path: they must meet the noise just off
// the line, on both axes and on lines other than zero.
TEST(MathfPerlinNoise, IsContinuousAcrossLatticeLines) {
    for (float line : {0.0f, 3.0f, -7.0f}) {
        for (int i = 0; i < 400; ++i) {
            const float t = -20.0f + i * 0.1037f;
            // Both sides of the line are sampled, since they belong to different cells and a jump
            // could appear on just one of them.
            for (float off : {1e-4f, -1e-4f}) {
                ASSERT_LT(std::fabs(Mathf::PerlinNoise(t, line) - Mathf::PerlinNoise(t, line + off)), 1e-3f)
                    << "along x at y = " << line << ", x = " << t;
                ASSERT_LT(std::fabs(Mathf::PerlinNoise(line, t) - Mathf::PerlinNoise(line + off, t)), 1e-3f)
                    << "along y at x = " << line << ", y = " << t;
            }
        }
    }
}

// The build never fuses a * b + c into one multiply-add (GCC would on aarch64), so a sum rounds the same
// on every architecture and a seed plays the same game on the phone as on the desktop.
TEST(Mathf, ProductsAreRoundedBeforeTheyAreAdded) {
    // (1 + 2^-23)(1 - 2^-23) = 1 - 2^-46 rounds to 1, so the sum with -1 is 0; a fused multiply-add
    // keeps the -2^-46. The inputs pass through volatiles so the compiler cannot fold the sum.
    volatile float a = 1.0f + 0x1p-23f, b = 1.0f - 0x1p-23f, c = -1.0f;
    const float x = a, y = b, z = c;
    EXPECT_EQ(x * y + z, 0.0f);
    // The same check in double precision, where the product is 1 - 2^-104 and again rounds to 1.
    volatile double da = 1.0 + 0x1p-52, db = 1.0 - 0x1p-52, dc = -1.0;
    const double dx = da, dy = db, dz = dc;
    EXPECT_EQ(dx * dy + dz, 0.0);
}

/*
 * Checks the seeded generator and the process-wide source that shares its algorithm. Seeded
 * sequences must repeat exactly, while ranges and shapes are judged by bounds and by counts over
 * many draws. The process-wide source can also be fed a script of values, which are served before
 * the generator is used. That source is shared state, so its tests use a fixture that resets it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Random.h"

using namespace Engine;

namespace {

// Leaves the process-wide source unscripted and on a known seed after each test.
class RandomSource : public testing::Test {
protected:
    // Tests in this fixture compare against a fresh RandomGenerator(99), which works because no
    // draw happens between this seeding and the test body.
    void SetUp() override {
        Random::ClearScript();
        Random::Seed(99);
    }
    void TearDown() override { Random::ClearScript(); }
};

}  // namespace

TEST(RandomGenerator, SameSeedGivesTheSameSequenceOnEveryPlatform) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.NextUInt(), b.NextUInt());
    // Pinned outputs: a change here changes every seeded run and recorded replay.
    RandomGenerator pinned(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 4; ++i) first.push_back(pinned.NextUInt());
    EXPECT_EQ(first, (std::vector<std::uint32_t>{1776835114u, 4165204688u, 17111135u, 2317295270u}));
    RandomGenerator other(43);
    RandomGenerator again(42);
    int same = 0;
    // Unrelated 32-bit sequences agree at a given position about once in four billion draws, so
    // fewer than 3 matches in 100 is a generous limit.
    for (int i = 0; i < 100; ++i) same += other.NextUInt() == again.NextUInt() ? 1 : 0;
    EXPECT_LT(same, 3);
    RandomGenerator reseeded(1);
    // Drawing once first moves the state on, so the check below shows that Seed replaces it fully.
    reseeded.NextUInt();
    reseeded.Seed(42);
    EXPECT_EQ(reseeded.NextUInt(), first[0]);
}

TEST(RandomGenerator, SeedZeroStillProducesVariedNumbers) {
    RandomGenerator zero(0);
    std::uint32_t a = zero.NextUInt(), b = zero.NextUInt();
    EXPECT_NE(a, b);
    EXPECT_NE(a | b, 0u);
}

TEST(RandomGenerator, Value01AndFloatRangeStayWithinInclusiveBounds) {
    RandomGenerator random(5);
    // The sum is a double because adding 100000 values in float would lose precision.
    double sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        float v = random.Value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        // Reversed bounds are accepted and cover the same interval.
        float reversed = random.Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
        ASSERT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    }
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
    // The width, 6e38, is larger than the greatest float, so computing b - a in float would give
    // infinity.
    float wide = random.Range(-3.0e38f, 3.0e38f);
    EXPECT_TRUE(std::isfinite(wide));
}

TEST(RandomGenerator, IntRangeExcludesTheUpperBoundAndIsUniform) {
    RandomGenerator random(11);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        int r = random.Range(-2, 4);
        // These must stay ASSERTs: r + 2 indexes the six counters, and a value outside -2 to 3
        // would write past the array.
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 4);
        ++counts[r + 2];
    }
    // The standard deviation of a count is about 91, so 500 leaves ample room for chance while
    // still exposing a real bias.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    // An empty or reversed integer range returns the first bound, unlike the float version, which
    // accepts reversed bounds.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(7, 8), 7);
    // The width here does not fit in an int, so it has to be computed in a wider or unsigned type.
    int extreme = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(extreme, INT32_MAX);
}

TEST(RandomGenerator, GeometricDrawsAreUniformInTheirShapes) {
    RandomGenerator random(3);
    const int n = 40000;
    int innerBall = 0, innerDisc = 0, upperHalf = 0;
    for (int i = 0; i < n; ++i) {
        Vector3 in = random.InsideUnitSphere();
        ASSERT_LE(in.Magnitude(), 1.0f + 1e-6f);
        innerBall += in.Magnitude() < 0.5f ? 1 : 0;
        Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        upperHalf += on.y > 0.0f ? 1 : 0;
        Vector2 disc = random.InsideUnitCircle();
        ASSERT_LE(disc.Magnitude(), 1.0f + 1e-6f);
        innerDisc += disc.Magnitude() < 0.5f ? 1 : 0;
    }
    // Uniform in volume: 1/8 of the points within half the radius; in area: 1/4; on the sphere: half above.
    EXPECT_NEAR(innerBall / static_cast<double>(n), 0.125, 0.01);
    EXPECT_NEAR(innerDisc / static_cast<double>(n), 0.25, 0.01);
    EXPECT_NEAR(upperHalf / static_cast<double>(n), 0.5, 0.015);
}

TEST_F(RandomSource, ProcessWideSourceMatchesAGeneratorWithTheSameSeed) {
    Random::Seed(2024);
    RandomGenerator same(2024);
    // The calls are interleaved in the same order on both sides. If one of them used a different
    // number of draws, the later comparisons would fail.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Random::Value01(), same.Value01());
        ASSERT_EQ(Random::Range(0, 100), same.Range(0, 100));
        ASSERT_EQ(Random::Range(-1.0f, 1.0f), same.Range(-1.0f, 1.0f));
    }
}

TEST_F(RandomSource, ScriptServesValuesInOrderThenFallsBackToTheGenerator) {
    RandomGenerator expected(99);
    Random::SetScript({0.25f, 0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.999f});
    EXPECT_EQ(Random::ScriptRemaining(), 7);
    EXPECT_EQ(Random::Value01(), 0.25f);
    EXPECT_EQ(Random::Range(2.0f, 6.0f), 2.0f);  // 0 -> a
    EXPECT_EQ(Random::Range(2.0f, 6.0f), 6.0f);  // 1 -> b
    EXPECT_EQ(Random::Range(6.0f, 2.0f), 4.0f);  // reversed bounds, midpoint
    EXPECT_EQ(Random::Range(0, 4), 3);           // 1 -> b - 1, never b
    EXPECT_EQ(Random::Range(3, 3), 3);           // b <= a: no draw consumed
    // This takes the sixth value, 0. Had the empty range above consumed a draw, 0.999 would be
    // served here and the result would be 3.
    EXPECT_EQ(Random::Range(0, 4), 0);
    // 10 + 0.999 * 10 is 19.99, which is cut down to 19.
    EXPECT_EQ(Random::Range(10, 20), 19);  // 0.999
    EXPECT_EQ(Random::ScriptRemaining(), 0);
    // The generator did not advance while the script was served.
    EXPECT_EQ(Random::Value01(), expected.Value01());
}

TEST_F(RandomSource, ScriptFeedsTheShapesAndIsClampedAndClearable) {
    Random::SetScript({0.0f, 0.0f});
    Vector3 top = Random::OnUnitSphere();  // z = 1 - 2 * 0, angle 0
    EXPECT_NEAR(top.z, 1.0f, 1e-6f);
    // The draws are used in the order height, angle, radius; the circle below takes angle, then
    // radius.
    Random::SetScript({0.5f, 0.25f, 1.0f});
    Vector3 in = Random::InsideUnitSphere();  // equator, a quarter turn, full radius
    EXPECT_NEAR(in.x, 0.0f, 1e-6f);
    EXPECT_NEAR(in.y, 1.0f, 1e-6f);
    EXPECT_NEAR(in.z, 0.0f, 1e-6f);
    Random::SetScript({0.0f, 0.25f});
    Vector2 disc = Random::InsideUnitCircle();  // angle 0, radius sqrt(0.25)
    EXPECT_NEAR(disc.x, 0.5f, 1e-6f);
    EXPECT_NEAR(disc.y, 0.0f, 1e-6f);

    // Values below 0 and NaN are served as 0, and values above 1 as 1.
    Random::SetScript({-3.0f, 7.0f, NAN});
    EXPECT_EQ(Random::Value01(), 0.0f);
    EXPECT_EQ(Random::Value01(), 1.0f);
    EXPECT_EQ(Random::Value01(), 0.0f);
    Random::SetScript({0.5f, 0.5f});
    Random::ClearScript();
    EXPECT_EQ(Random::ScriptRemaining(), 0);
    // The draws so far all came from scripts, so the generator is still at the start of seed 99.
    RandomGenerator expected(99);
    EXPECT_EQ(Random::Value01(), expected.Value01());
}

// The two are created back to back, perhaps within one clock tick, so their seeds must differ even
// when the clock reading does not.
TEST(RandomGenerator, ClockSeededGeneratorsDiffer) {
    RandomGenerator a = RandomGenerator::FromClock();
    RandomGenerator b = RandomGenerator::FromClock();
    EXPECT_NE(a.NextUInt(), b.NextUInt());
}

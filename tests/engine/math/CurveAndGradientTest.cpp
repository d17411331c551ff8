/*
 * Samples animation curves and colour gradients at times where the answer can be worked out by
 * hand. Curve keys come from the factories, from AddKey, which keeps them in time order, or from
 * direct assignment to the key list, which the tests do already sorted. Gradients take their
 * colour and alpha keys by assignment alone and blend the two lists separately. Both hold their
 * end values outside the keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace Engine;

TEST(AnimationCurve, EmptyGivesZeroAndOneKeyGivesItsValue) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    AnimationCurve single;
    single.AddKey(2.0f, 7.0f);
    for (float t : {-10.0f, 2.0f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, IsClampedOutsideItsKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 30.0f);
    EXPECT_EQ(curve.Evaluate(50.0f), 30.0f);
}

TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeys) {
    struct Case {
        float t, expected;
    };
    // Linear: tangents equal to the slope make the Hermite segment a straight line.
    AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    for (Case c : {Case{0.5f, 1.0f}, Case{1.0f, 2.0f}, Case{1.5f, 3.0f}}) {
        EXPECT_NEAR(linear.Evaluate(c.t), c.expected, 1e-6f);
    }
    // Ease in-out: flat ends, smoothstep inside: 3s^2 - 2s^3.
    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // At s = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    for (Case c : {Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f}}) {
        EXPECT_NEAR(ease.Evaluate(c.t), c.expected, 1e-6f);
    }
    // Keys (0, 0, out 1) and (2, 0, in -1) over a span of 2: at s = 0.5, h10 = 0.125 and h11 = -0.125, so
    // the value is 0.125 * 2 * 1 + (-0.125) * 2 * (-1) = 0.5.
    AnimationCurve hump;
    hump.keys = {Keyframe{0.0f, 0.0f, 0.0f, 1.0f}, Keyframe{2.0f, 0.0f, -1.0f, 0.0f}};
    EXPECT_NEAR(hump.Evaluate(1.0f), 0.5f, 1e-6f);
    // Three keys: each segment uses its own pair.
    AnimationCurve three;
    three.AddKey(Keyframe{0.0f, 0.0f, 0.0f, 0.0f});
    three.AddKey(Keyframe{2.0f, 10.0f, 0.0f, 0.0f});
    // Added last but earlier in time than the second key, so AddKey has to place it at index 1.
    three.AddKey(Keyframe{1.0f, 5.0f, 5.0f, 5.0f});
    EXPECT_EQ(three.keys[1].time, 1.0f);
    EXPECT_NEAR(three.Evaluate(1.0f), 5.0f, 1e-6f);
    // Halfway from (1, 5, out 5) to (2, 10, in 0): the values weigh 0.5 each and the out tangent
    // adds 0.125 * 5, giving 8.125.
    EXPECT_NEAR(three.Evaluate(1.5f), 5.0f * (1.0f - 0.5f) + 0.125f * 5.0f + 10.0f * 0.5f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
}

TEST(AnimationCurve, StepAndDuplicateKeysNeverGiveNaN) {
    AnimationCurve step;
    // An infinite tangent marks a step: the left value holds until the next key's time. Put
    // through the Hermite formula it would give infinity, or NaN where its weight is 0.
    step.keys = {Keyframe{0.0f, 1.0f, 0.0f, INFINITY}, Keyframe{1.0f, 2.0f, INFINITY, 0.0f}};
    EXPECT_EQ(step.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
    AnimationCurve duplicate;
    duplicate.keys = {Keyframe{0.0f, 0.0f}, Keyframe{1.0f, 1.0f}, Keyframe{1.0f, 5.0f}, Keyframe{2.0f, 5.0f}};
    // Two keys at time 1 make a span of zero length, which must not be divided by. Steps of 0.125
    // are exact in binary, so the loop lands on 1 itself.
    for (float t = -0.5f; t <= 2.5f; t += 0.125f) EXPECT_TRUE(std::isfinite(duplicate.Evaluate(t))) << t;
    // Equal start and end times leave no slope to compute, yet each side must still hold its own
    // key's value.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 9.0f).Evaluate(0.0f), 3.0f);
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 9.0f).Evaluate(2.0f), 9.0f);
}

TEST(AnimationCurve, AddAndRemoveKeysKeepTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed; a key with an equal time goes after the one
    // already there.
    EXPECT_EQ(curve.AddKey(5.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 2.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(3.0f, 4.0f), 2);
    EXPECT_EQ(curve.Length(), 4);
    curve.RemoveKey(0);
    // Indices outside the list are ignored, so only the key at time 1 is gone and values 3, 4, 1
    // remain.
    curve.RemoveKey(10);
    curve.RemoveKey(-1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.keys[0].value, 3.0f);
    EXPECT_EQ(curve.keys[2].time, 5.0f);
}

TEST(Gradient, BlendsColourAndAlphaKeysLinearlyAndHoldsTheEnds) {
    Gradient g;
    g.colorKeys = {{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}};
    // Alpha ends at 0.5 while colour runs on to 1, so at 0.25 colour is a quarter of the way and
    // alpha half. From 0.5 on, alpha stays 0.
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    EXPECT_EQ(g.Evaluate(0.0f), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g.StartColor(), g.Evaluate(0.0f));
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0.0f, 0.25f, 0.5f));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(g.Evaluate(1.0f), Color(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST(Gradient, AcceptsKeysInAnyOrderAndDefaultsToOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    // In time order this is black, red, white, so 0.25 is halfway from black to red. Without alpha
    // keys the result stays opaque.
    g.colorKeys = {{Color::White(), 1.0f}, {Color::Black(), 0.0f}, {Color::Red(), 0.5f}};
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g.Evaluate(0.75f), Color(1.0f, 0.5f, 0.5f, 1.0f));
    g.colorKeys = {{Color::Green(), 0.4f}};
    EXPECT_EQ(g.Evaluate(0.0f), Color::Green());
    EXPECT_EQ(g.Evaluate(0.9f), Color::Green());
}

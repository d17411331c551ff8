/*
 * Checks Color's conversions to and from bytes, hex text, HSV and gamma space, then its arithmetic
 * and Lerp. The hex and HSV tests walk tables of inputs with worked answers, then convert there
 * and back so that the two directions must agree with each other. Exact equality is used where the
 * floats come out exactly, and a tolerance where divisions or powers leave rounding error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace Engine;

TEST(ColorHex, WritesUpperCaseBytesRoundedHalfToEven) {
    struct Case {
        Color color;
        const char* rgb;
        const char* rgba;
    };
    const Case cases[] = {
        {Color::White(), "FFFFFF", "FFFFFFFF"},
        {Color::Clear(), "000000", "00000000"},
        {Color(1.0f, 0.5f, 0.0f, 0.25f), "FF8000", "FF800040"},  // 127.5 -> 128, 63.75 -> 64
        {Color(2.0f, -1.0f, 0.2f, 1.0f), "FF0033", "FF0033FF"},  // clamped first; 0.2 * 255 = 51
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToHexRGB(), c.rgb);
        EXPECT_EQ(c.color.ToHexRGBA(), c.rgba);
    }
    // A byte exactly halfway between two values goes to the even one: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(Color(2.5f / 255.0f, 3.5f / 255.0f, 0.0f).ToHexRGB(), "020400");
    // Color32 must round as the hex writers do: 0.5 * 255 = 127.5 goes to 128, and 2.5 to 2.
    EXPECT_EQ(Color32::FromColor(Color(2.5f / 255.0f, 0.5f, 1.0f, 0.0f)), Color32(2, 128, 255, 0));
}

TEST(ColorHex, ParsesSixOrEightDigitsWithOrWithoutHash) {
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    // Six digits imply alpha 1, and a seventh and eighth give alpha, so 80 means 128/255. Other
    // lengths, a second hash, a leading space or a non-hex digit must be refused.
    const Case cases[] = {
        {"#FF8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"ff8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#00ff0080", true, {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}},
        {"12AbCd", true, {0x12 / 255.0f, 0xAB / 255.0f, 0xCD / 255.0f, 1.0f}},
        {"", false, {}},
        {"#", false, {}},
        {"#FFF", false, {}},
        {"#FF80001", false, {}},
        {"#GG8000", false, {}},
        {"##FF8000", false, {}},
        {" FF8000", false, {}},
        {"#FF8000FF00", false, {}},
    };
    for (const Case& c : cases) {
        // Preloaded with a recognisable colour, because a failed parse must leave the caller's
        // value untouched.
        Color out{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_EQ(Color::TryParseHex(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.expected : Color(0.1f, 0.2f, 0.3f, 0.4f)) << c.text;
    }
    Color parsed;
    // The texts are compared, not the floats: 0.3 * 255 = 76.5 has no exact byte, so the parsed
    // colour differs slightly from the source but must write the same digits.
    ASSERT_TRUE(Color::TryParseHex(Color(0.3f, 0.6f, 0.9f, 0.5f).ToHexRGBA(), parsed));
    EXPECT_EQ(parsed.ToHexRGBA(), Color(0.3f, 0.6f, 0.9f, 0.5f).ToHexRGBA());
}

TEST(ColorHsv, KnownColoursAndRoundTrip) {
    struct Case {
        Color rgb;
        // Hue is a fraction of a turn, not degrees: green at 120 degrees is 1/3.
        float h, s, v;
    };
    // Greys have no hue and must report 0. The last row has red as its maximum and more blue than
    // green, so its raw hue is (0 - 0.5) / 6 = -1/12, which wraps to 11/12.
    const Case cases[] = {{Color::Red(), 0.0f, 1.0f, 1.0f},
                          {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
                          {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
                          {Color::Yellow(), 1.0f / 6.0f, 1.0f, 1.0f},
                          {Color::Magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
                          {Color::Gray(), 0.0f, 0.0f, 0.5f},
                          {Color::Black(), 0.0f, 0.0f, 0.0f},
                          {Color(1.0f, 0.0f, 0.5f), 11.0f / 12.0f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        // Starting at -1, outside the expected results, exposes an output that is never written.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6f);
    }
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) {
            for (int k = 0; k <= 10; ++k) {
                Color rgb{i / 10.0f, j / 10.0f, k / 10.0f};
                float h, s, v;
                Color::RGBToHSV(rgb, h, s, v);
                // Hue 1 is excluded because it would be a second way to write red.
                ASSERT_TRUE(h >= 0.0f && h < 1.0f);
                Color back = Color::HSVToRGB(h, s, v);
                ASSERT_NEAR(back.r, rgb.r, 1e-5f);
                ASSERT_NEAR(back.g, rgb.g, 1e-5f);
                ASSERT_NEAR(back.b, rgb.b, 1e-5f);
            }
        }
    }
}

TEST(ColorHsv, DoesNotClampAndWrapsHue) {
    float h, s, v;
    // Value is the largest channel, 2, and saturation is (2 - 1) / 2 = 0.5. Clamping to 1 first
    // would lose both.
    Color::RGBToHSV(Color(2.0f, 1.0f, 1.0f), h, s, v);
    EXPECT_FLOAT_EQ(v, 2.0f);
    EXPECT_FLOAT_EQ(s, 0.5f);
    Color bright = Color::HSVToRGB(0.0f, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(bright.r, 2.0f);
    EXPECT_FLOAT_EQ(bright.g, 1.0f);
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red());
    // -2/3 of a turn is the same as 1/3, pure green.
    EXPECT_EQ(Color::HSVToRGB(-2.0f / 3.0f, 1.0f, 1.0f).g, 1.0f);
}

TEST(ColorGamma, FollowsTheSrgbCurveBothWays) {
    EXPECT_NEAR(Color::LinearToGammaSpace(0.5f), 0.735357f, 1e-5f);
    EXPECT_NEAR(Color::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    EXPECT_EQ(Color::LinearToGammaSpace(0.0f), 0.0f);
    EXPECT_NEAR(Color::LinearToGammaSpace(1.0f), 1.0f, 1e-6f);
    for (int i = 0; i <= 100; ++i) {
        float c = i / 100.0f;
        EXPECT_NEAR(Color::GammaToLinearSpace(Color::LinearToGammaSpace(c)), c, 1e-5f);
    }
    Color c{0.5f, 0.25f, 1.0f, 0.3f};
    // Alpha is coverage, not light, so the curve must skip it.
    EXPECT_EQ(c.Gamma().a, 0.3f);
    EXPECT_NEAR(c.Gamma().Linear().g, 0.25f, 1e-5f);
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The factor 4 is clamped to 1, so Lerp stops at the end colour.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    EXPECT_EQ(Color::Red() * Color(0.5f, 1.0f, 1.0f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    // Scaling by a number scales alpha too.
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color().a, 1.0f);
}

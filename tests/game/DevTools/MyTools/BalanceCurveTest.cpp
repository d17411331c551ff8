// The balance curve: the four growth shapes, rounding to a multiple, the two listings, and the defined
// results for a zero level range, a zero multiple and negative levels.

#include "DevTools/MyTools/BalanceCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/storage/Fields.h"

using Client::Data::Equip::BalanceCurve;
using Client::Data::Equip::GrowthType;

namespace {

// Checks how a balance curve turns a level into a value, how it rounds, and how it lists values
// for a range of levels. This helper sets the shape and the rounding and leaves the rest at the
// defaults, which the expected numbers rely on: minimum 0, maximum 100 and last level 20. Most
// tests ask for single levels; the others fill the custom list from the curve, use the setters, or
// send a record through JSON and back. The level's share of the last level is held to 0..1,
// shaped, and then spread between minimum and maximum.
BalanceCurve Curve(GrowthType type, bool rounding = true, int multiple = 1) {
    BalanceCurve curve;
    curve.growthType = type;
    curve.isRounding = rounding;
    curve.roundingMultiple = multiple;
    return curve;
}

}  // namespace

TEST(BalanceCurve, ValuesFollowTheGrowthShapeBetweenMinimumAndMaximum) {
    struct Case {
        const char* name;
        BalanceCurve curve;
        int level;
        float expected;
    };
    // Shows that the minimum is an offset and the growth covers only the difference: level 5 of 20
    // gives 10 + 0.25 * 20 = 15.
    BalanceCurve shifted = Curve(GrowthType::Linear, false);
    shifted.minValue = 10;
    shifted.maxValue = 30;
    // Level 10 of 20 is a share of 0.5. Linear gives 50, exponential squares the share to 0.25 and
    // gives 25, and logarithmic takes log10(1 + 9 * 0.5) = log10(5.5), about 0.7404, which is 74
    // once rounded. Levels past the last one stay at the maximum.
    const std::vector<Case> cases = {
        {"linear at 0", Curve(GrowthType::Linear), 0, 0},
        {"linear at 10", Curve(GrowthType::Linear), 10, 50},
        {"linear at 20", Curve(GrowthType::Linear), 20, 100},
        {"linear past the last level", Curve(GrowthType::Linear), 30, 100},
        {"linear 10..30 at 5", shifted, 5, 15},
        {"exponential at 10", Curve(GrowthType::Exponential), 10, 25},
        {"exponential past the last level", Curve(GrowthType::Exponential), 40, 100},
        {"logarithmic at 10, unrounded", Curve(GrowthType::Logarithmic, false), 10, std::log10(5.5f) * 100},
        {"logarithmic at 10", Curve(GrowthType::Logarithmic), 10, 74},
        {"logarithmic at 20", Curve(GrowthType::Logarithmic), 20, 100},
        {"linear at 3, unrounded", Curve(GrowthType::Linear, false), 3, 15},
        {"linear at 1 to a multiple of 1", Curve(GrowthType::Linear), 1, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.GetValueByLevel(c.level), c.expected, 1e-4f) << c.name;
}

TEST(BalanceCurve, RoundingToAMultipleSendsHalvesToTheEvenMultiple) {
    // Linear 0..100 over 20 levels: level 5 is a raw 25, so a range of 0..50 gives a raw 12.5 and
    // 0..70 a raw 17.5.
    struct Case {
        float maxValue;
        int multiple;
        float expected;
    };
    // A multiple of 0 or below counts as 1. With -3 the raw 25 stays 25, whereas a multiple of 3
    // would have moved it to 24.
    const Case cases[] = {
        {50, 5, 10},                 // 12.5 / 5 = 2.5 -> 2
        {70, 5, 20},                 // 17.5 / 5 = 3.5 -> 4
        {100, 10, 20},               // 25 / 10 = 2.5 -> 2
        {100, 0, 25},                // a multiple of 0 rounds to whole numbers
        {100, -3, 25}, {50, 1, 12},  // 12.5 -> 12
    };
    for (const Case& c : cases) {
        BalanceCurve curve = Curve(GrowthType::Linear, true, c.multiple);
        curve.maxValue = c.maxValue;
        const float value = curve.GetValueByLevel(5);
        // Dividing by a multiple of 0 would give infinity or not-a-number; this catches that
        // before the value is compared.
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_EQ(value, c.expected) << "max " << c.maxValue << ", multiple " << c.multiple;
    }
}

TEST(BalanceCurve, CustomValuesAreReadByLevelWithTheLastOneBeyondTheList) {
    BalanceCurve curve = Curve(GrowthType::Custom, false);
    // The minimum stands in only for an empty list. It is no lower bound: once the list is filled,
    // level 0 gives 1 although the minimum is 7.
    curve.minValue = 7;
    EXPECT_EQ(curve.GetValueByLevel(3), 7) << "an empty list gives the minimum";
    curve.customValues = {1, 4, 9};
    EXPECT_EQ(curve.GetValueByLevel(0), 1);
    EXPECT_EQ(curve.GetValueByLevel(2), 9);
    // Level 3 is the first one past the three entries, and from there on the last entry is
    // repeated.
    EXPECT_EQ(curve.GetValueByLevel(3), 9);
    EXPECT_EQ(curve.GetValueByLevel(100), 9);
    EXPECT_EQ(curve.GetValueByLevel(-1), 1) << "a negative level reads as level 0";
}

TEST(BalanceCurve, NegativeLevelsAndAnEmptyLevelRangeGiveDefinedValues) {
    for (GrowthType type : {GrowthType::Linear, GrowthType::Exponential, GrowthType::Logarithmic}) {
        BalanceCurve curve = Curve(type, false);
        // A minimum other than 0 tells a real minimum apart from a result that merely came out as
        // 0.
        curve.minValue = 10;
        EXPECT_EQ(curve.GetValueByLevel(-5), 10) << static_cast<int>(type);
        // The share of the last level would now be a division by 0, so the results are fixed
        // instead: level 0 and below give the minimum, and a level above 0 gives the maximum.
        curve.maxLevel = 0;
        EXPECT_EQ(curve.GetValueByLevel(0), 10) << static_cast<int>(type);
        EXPECT_EQ(curve.GetValueByLevel(1), 100) << static_cast<int>(type);
        EXPECT_EQ(curve.GetValueByLevel(-1), 10) << static_cast<int>(type);
        EXPECT_TRUE(curve.GetValuesForLevels().empty());
    }
}

TEST(BalanceCurve, TheTwoListingsCoverDifferentLevelRanges) {
    BalanceCurve curve = Curve(GrowthType::Linear);
    curve.maxLevel = 4;
    // This listing stops before the last level, so a last level of 4 gives four values and the
    // maximum of 100 is not among them.
    EXPECT_EQ(curve.GetValuesForLevels(), (std::vector<float>{0, 25, 50, 75}));
    // The copy includes the last level, which makes five entries for the same curve.
    curve.CopyCurveToCustomValues();
    EXPECT_EQ(curve.customValues, (std::vector<float>{0, 25, 50, 75, 100}));

    BalanceCurve unrounded = Curve(GrowthType::Exponential, false);
    unrounded.maxLevel = 3;
    unrounded.CopyCurveToCustomValues();
    ASSERT_EQ(unrounded.customValues.size(), 4u);
    // Level 1 of 3 is a share of 1/3; squared and times 100 that is about 11.11, where rounding
    // would have left 11.
    EXPECT_NEAR(unrounded.customValues[1], 100.0f / 9.0f, 1e-4f) << "no extra rounding without isRounding";

    BalanceCurve single = Curve(GrowthType::Linear);
    single.maxLevel = 0;
    single.CopyCurveToCustomValues();
    // The copy still writes level 0 when the last level is 0, while the other listing is empty in
    // that case.
    EXPECT_EQ(single.customValues, (std::vector<float>{0}));
}

TEST(BalanceCurve, CopyingACustomCurveKeepsItsOwnValues) {
    BalanceCurve curve = Curve(GrowthType::Custom);
    curve.maxLevel = 4;
    curve.customValues = {2, 3.4f, 6};
    curve.CopyCurveToCustomValues();
    // Levels 0 to 4 are read from the old list, so that list must stay readable until the new
    // values are complete. Rounding turns 3.4 into 3, and levels 3 and 4 repeat the last entry, 6.
    EXPECT_EQ(curve.customValues, (std::vector<float>{2, 3, 6, 6, 6}));
}

TEST(BalanceCurve, SettersAndThePreview) {
    BalanceCurve curve;
    curve.SetRoundingMultiple(0);
    // The setter raises 0 to 1. Assigning the field directly skips this, which is how the rounding
    // test gets its multiples of 0 and -3.
    EXPECT_EQ(curve.roundingMultiple, 1);
    curve.SetRoundingMultiple(1);
    EXPECT_EQ(curve.roundingMultiple, 1);
    curve.SetRoundingMultiple(5);
    EXPECT_EQ(curve.roundingMultiple, 5);

    const Engine::AnimationCurve flat = Engine::AnimationCurve::Constant(0, 1, 0.5f);
    curve.SetCurve(flat);
    EXPECT_EQ(curve.curve.Evaluate(0.25f), 0.5f);
    curve.growthType = GrowthType::Custom;
    curve.SetCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    // Had the straight line been accepted, this would read 0.25.
    EXPECT_EQ(curve.curve.Evaluate(0.25f), 0.5f) << "a Custom curve keeps its stored curve";

    BalanceCurve preview;
    preview.testLevel = 10;
    // The preview is computed on request from the test level: level 10 of 20 on the default curve
    // gives 50.
    preview.UpdateCurrentValue();
    EXPECT_EQ(preview.currentValue, 50);
    EXPECT_EQ(preview.MaxValue(), 100);
    EXPECT_EQ(preview.MinValue(), 0);
    EXPECT_EQ(preview.MaxLevel(), 20);
}

TEST(BalanceCurve, ARecordRoundTripsThroughItsFieldsInDeclarationOrder) {
    BalanceCurve curve = Curve(GrowthType::Logarithmic, false, 5);
    curve.maxValue = 40;
    curve.minValue = -2;
    curve.maxLevel = 8;
    curve.customValues = {1, 2};
    curve.testLevel = 3;
    curve.currentValue = 9;
    const std::string text = Engine::ToJsonText(curve);
    // Position 2 comes right after the opening brace and quote, so growthType has to be the first
    // key with no space before it.
    EXPECT_EQ(text.find("growthType"), 2u);
    // A failed search returns the largest possible position, so being below the text's size means
    // that the key is present.
    EXPECT_LT(text.find("currentValue"), text.size());
    BalanceCurve loaded;
    ASSERT_TRUE(Engine::FromJsonText(text, loaded).ok);
    // Comparing the two texts covers each field that is written, including those not checked one
    // by one below.
    EXPECT_EQ(Engine::ToJsonText(loaded), text);
    EXPECT_EQ(loaded.growthType, GrowthType::Logarithmic);
    EXPECT_EQ(loaded.roundingMultiple, 5);
}

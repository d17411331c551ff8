#pragma once
// A serialisable record that turns a level number into a tuning value growing from minValue at level 0
// to maxValue at maxLevel, with a choice of growth shape and optional rounding to a multiple. A
// configuration may embed it; the editor preview fields (testLevel, currentValue) are stored with it.
//
// Raw value at a level, t = level / maxLevel:
//   Linear       minValue + clamp(t, 0, 1) * (maxValue - minValue)
//   Exponential  minValue + min(t^2, 1) * (maxValue - minValue)
//   Logarithmic  minValue + clamp(log10(9t + 1), 0, 1) * (maxValue - minValue)
//   Custom       customValues[level]; the last entry beyond the list; minValue for an empty list
// With isRounding the value is divided by roundingMultiple, rounded (halves to even) and multiplied back.
//
// Defined results where the formulas have none: a negative level reads as level 0; with maxLevel 0 or
// below, level 0 gives minValue and every higher level maxValue; a roundingMultiple below 1 rounds to a
// multiple of 1.
//
//   BalanceCurve damage;                       // Linear 0..100 over 20 levels, rounded to 1
//   float atTen = damage.GetValueByLevel(10);  // 50

#include <vector>

#include "engine/math/AnimationCurve.h"

namespace Client::Data::Equip {

enum class GrowthType : int {
    Linear = 0,
    Exponential = 1,
    Logarithmic = 2,
    Custom = 3,
};

class BalanceCurve {
public:
    float MaxValue() const { return maxValue; }
    float MinValue() const { return minValue; }
    int MaxLevel() const { return maxLevel; }

    float GetValueByLevel(int level) const;
    // The values of levels 0 to maxLevel - 1 (maxLevel entries; none when maxLevel is 0 or below).
    std::vector<float> GetValuesForLevels() const;
    // Replaces customValues with the values of levels 0 to maxLevel inclusive, each rounded once more to
    // a whole number when isRounding is set. The values are taken from the shape before the list is
    // replaced, so a Custom curve keeps its own values (padded with its last one).
    void CopyCurveToCustomValues();
    // Stores `multiple`, or 1 when it is below 2.
    void SetRoundingMultiple(int multiple);
    // Replaces the stored curve unless the growth type is Custom.
    void SetCurve(const Engine::AnimationCurve& value);
    // currentValue = GetValueByLevel(testLevel).
    void UpdateCurrentValue();

    template <class V>
    void Fields(V& v) {
        v("growthType", growthType);
        v("maxValue", maxValue);
        v("minValue", minValue);
        v("isRounding", isRounding);
        v("roundingMultiple", roundingMultiple);
        v("maxLevel", maxLevel);
        v("curve", curve);
        v("customValues", customValues);
        v("testLevel", testLevel);
        v("currentValue", currentValue);
    }

    // Authored.
    GrowthType growthType = GrowthType::Linear;
    float maxValue = 100.0f;  // value at maxLevel
    float minValue = 0.0f;    // value at level 0
    bool isRounding = true;
    int roundingMultiple = 1;
    int maxLevel = 20;
    // Stored with the record; none of the growth types reads it.
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<float> customValues;  // one value per level, for Custom
    // Editor preview.
    int testLevel = 0;
    float currentValue = 0.0f;

private:
    float RawValue(int level) const;
};

}  // namespace Client::Data::Equip

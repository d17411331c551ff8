/*
 * Computes a level's value in two stages: RawValue applies the growth shape or looks the level up
 * in the custom list, then GetValueByLevel rounds it. The list builders and the preview go through
 * GetValueByLevel, so they carry the same rounding. Copying bakes the values into the list that
 * only Custom growth reads.
 */
#include "DevTools/MyTools/BalanceCurve.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Client::Data::Equip {

namespace Mathf = Engine::Mathf;

float BalanceCurve::GetValueByLevel(int level) const {
    const float raw = RawValue(level);
    if (!isRounding) return raw;
    const float multiple = static_cast<float>(roundingMultiple >= 1 ? roundingMultiple : 1);
    // Raw 42.5 with multiple 5 gives 8.5, rounded to the even 8, so 40. The result can pass
    // maxValue: 110 with multiple 30 becomes 120.
    return Mathf::Round(raw / multiple) * multiple;
}

std::vector<float> BalanceCurve::GetValuesForLevels() const {
    std::vector<float> values;
    for (int level = 0; level < maxLevel; ++level) values.push_back(GetValueByLevel(level));
    return values;
}

void BalanceCurve::CopyCurveToCustomValues() {
    std::vector<float> values;
    for (int level = 0; level <= maxLevel; ++level) {
        const float value = GetValueByLevel(level);
        values.push_back(isRounding ? Mathf::Round(value) : value);
    }
    customValues = std::move(values);
}

void BalanceCurve::SetRoundingMultiple(int multiple) {
    roundingMultiple = multiple < 2 ? 1 : multiple;
}

void BalanceCurve::SetCurve(const Engine::AnimationCurve& value) {
    if (growthType != GrowthType::Custom) curve = value;
}

void BalanceCurve::UpdateCurrentValue() {
    currentValue = GetValueByLevel(testLevel);
}

float BalanceCurve::RawValue(int level) const {
    // Without this clamp a negative level would become a huge unsigned index below and return the
    // last custom value.
    if (level < 0) level = 0;
    const float range = maxValue - minValue;
    if (growthType == GrowthType::Custom) {
        if (customValues.empty()) return minValue;
        const auto index = static_cast<std::size_t>(level);
        return index < customValues.size() ? customValues[index] : customValues.back();
    }
    float t = 0.0f;
    if (maxLevel > 0) {
        t = static_cast<float>(level) / static_cast<float>(maxLevel);
    } else {
        t = level > 0 ? 1.0f : 0.0f;
    }
    switch (growthType) {
        case GrowthType::Linear:
            return minValue + Mathf::Clamp01(t) * range;
        case GrowthType::Exponential:
            return minValue + Mathf::Min(t * t, 1.0f) * range;
        // The argument runs from 1 to 10, so the logarithm runs from 0 at t = 0 to 1 at t = 1; at
        // t = 0.5 a 0..100 range gives about 74.
        case GrowthType::Logarithmic:
            return minValue + Mathf::Clamp01(std::log10(9.0f * t + 1.0f)) * range;
        case GrowthType::Custom:
            break;
    }
    // An authored value outside the enumeration grows linearly.
    return minValue + Mathf::Clamp01(t) * range;
}

}  // namespace Client::Data::Equip

/*
 * Maps linear progress to eased progress with one closed formula per curve, and converts eases to
 * and from names. EaseValue settles both ends first, so the formulas see only values strictly
 * between 0 and 1. The two name functions share one table indexed by the enum's integer value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;

// Must follow the order of the Ease enumerators: entry 1 is "InQuad" because Ease::InQuad is 1.
constexpr std::array<const char*, 19> kNames = {
    "Linear",  "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",  "InOutCubic",
    "InQuart", "OutQuart",  "InOutQuart", "InSine",    "OutSine",   "InOutSine", "InExpo",
    "OutExpo", "InOutExpo", "InBack",     "OutBack",   "InOutBack",
};

float Pow2(float t) {
    return t * t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // Without the two early returns InExpo would start at 2^-10, about 0.001, and OutExpo would
    // end near 0.999.
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125, t = 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - Pow2(-2.0f * t + 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return Pow2(t * t);
        case Ease::OutQuart:
            return 1.0f - Pow2(u * u);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Pow2(t * t) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack:
            // Dips below 0 first: t = 0.5 gives about -0.088. OutBack is its mirror, about 1.088
            // there.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f - (kBack + 1.0f) * u * u * u + kBack * u * u;
        case Ease::InOutBack:
            return t < 0.5f
                       ? Pow2(2.0f * t) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f
                       : (Pow2(2.0f * t - 2.0f) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
    }
    // A value outside the enumeration, possible with authored integers, behaves as Linear.
    return t;
}

bool TryParseEase(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

const char* EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A negative value becomes a huge index in the cast, so this one test covers both ends.
    return index < kNames.size() ? kNames[index] : "Linear";
}

}  // namespace Engine

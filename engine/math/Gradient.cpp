#include "engine/math/Gradient.h"

namespace Engine {

namespace {

// Linear blend of keyed values at t over keys in any order: the value of the nearest key at or before t
// and the nearest after it; outside the keys the end value holds. `Value` reads a key's value, `Blend`
// interpolates two values.
template <class Key, class ValueOf, class Blend, class Result>
Result Sample(const std::vector<Key>& keys, float t, Result fallback, ValueOf value, Blend blend) {
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        if (key.time <= t) {
            if (before == nullptr || key.time >= before->time) before = &key;
        } else if (after == nullptr || key.time < after->time) {
            after = &key;
        }
    }
    if (before == nullptr && after == nullptr) return fallback;
    if (before == nullptr) return value(*after);
    if (after == nullptr) return value(*before);
    float span = after->time - before->time;
    return blend(value(*before), value(*after), (t - before->time) / span);
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    Color rgb = Sample(
        colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = Sample(
        alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Engine

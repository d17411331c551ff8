/*
 * Evaluates a curve by finding the two keys around a time and blending their values and tangents
 * with a cubic Hermite polynomial. The search needs keys in ascending time: AddKey keeps that
 * order, while the factory functions store their two keys as given. Outside the key range the end
 * values hold.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    // The negated test also sends NaN here.
    if (keys.size() == 1 || !(t > keys.front().time)) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key later than t; the segment is [next - 1, next].
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    float span = k1.time - k0.time;
    if (!(span > 0.0f)) return k1.value;
    // An infinite tangent on either side makes a step: the earlier value holds until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so `span` converts them to the 0..1 range of s. Easing
    // from 0 to 10 gives h01 = 0.15625 at s = 0.25, so 1.5625.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key at an existing time goes after it: adding 2 to times 1, 2, 3 returns index 2.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    at = keys.insert(at, key);
    return static_cast<int>(at - keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys.erase(keys.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is 0 then.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve curve;
    curve.keys = {Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
    return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve curve;
    curve.keys = {Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}};
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    curve.keys = {Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}};
    return curve;
}

}  // namespace Engine

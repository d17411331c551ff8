#pragma once
// A scalar curve of keyframes with tangents, evaluated by cubic Hermite interpolation between keys. Used
// for authored response curves (falloffs, fades, balance).

#include <vector>

namespace Engine {

// One key: value at time, with incoming and outgoing slopes (value units per time unit). An infinite
// tangent makes the segment it bounds a step: the earlier key's value holds until the later key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

struct AnimationCurve {
    // In increasing time order (AddKey keeps that order).
    std::vector<Keyframe> keys;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    // Value at t: 0 for an empty curve, the first key's value at or before the first time, the last key's
    // value at or after the last time, cubic Hermite between keys. Deterministic; never NaN for finite
    // keys.
    float Evaluate(float t) const;
    // Inserts a key keeping time order (after any key with the same time); returns its index.
    int AddKey(Keyframe key);
    // A key with flat (zero) tangents.
    int AddKey(float time, float value);
    // Removes the key at index; an index out of range is ignored.
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(keys.size()); }

    // Straight line from (t0, v0) to (t1, v1); t0 == t1 gives a step at t0.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Constant value between t0 and t1 (and, clamped, everywhere).
    static AnimationCurve Constant(float t0, float t1, float value);
    // Smooth S from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace Engine

#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace Engine::Mathf {

namespace {

// Float to int conversion that never overflows: NaN gives 0, values beyond the int range saturate.
int SaturateToInt(float integral) {
    if (std::isnan(integral)) return 0;
    if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (integral < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

}  // namespace

bool Approximately(float a, float b) {
    float largest = Max(Abs(a), Abs(b));
    return Abs(b - a) < Max(1e-6f * largest, Epsilon * 8.0f);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving at or beyond the target: stop exactly on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Round(float value) {
    if (!std::isfinite(value)) return value;
    float lower = std::floor(value);
    // Exact: the fractional part of a float is representable (and 0 beyond 2^23).
    float fraction = value - lower;
    float result;
    if (fraction > 0.5f) {
        result = lower + 1.0f;
    } else if (fraction < 0.5f) {
        result = lower;
    } else {
        result = std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    return std::copysign(result, value);
}

int RoundToInt(float value) {
    return SaturateToInt(Round(value));
}
int FloorToInt(float value) {
    return SaturateToInt(std::floor(value));
}
int CeilToInt(float value) {
    return SaturateToInt(std::ceil(value));
}
int TruncToInt(float value) {
    return SaturateToInt(std::trunc(value));
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding may land exactly on length (or a hair below 0) for t just below a multiple.
    if (r >= length || r < 0.0f) return 0.0f;
    return r;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return current + delta;
    return MoveTowards(current, current + delta, maxDelta);
}

// --- Gradient noise ---------------------------------------------------------------------------------

namespace {

// A fixed permutation of 0..255, shuffled once with a splitmix64 stream from a constant seed, doubled so
// lookups of i + 1 need no wrap.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 512> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
        std::uint64_t s = 0x4D6F7276656E7421ull;
        for (int i = 255; i > 0; --i) {
            s += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = s;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            int j = static_cast<int>(z % static_cast<std::uint64_t>(i + 1));
            std::uint8_t tmp = p[i];
            p[i] = p[j];
            p[j] = tmp;
        }
        for (int i = 0; i < 256; ++i) p[256 + i] = p[i];
        return p;
    }();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the lattice gradient chosen by hash with the offset (x, y). The eight gradients are the
// axis and diagonal directions.
float Grad(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Lattice cell index wrapped into [0, 256), safe for any finite coordinate.
int Cell(double floored) {
    return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(static_cast<double>(x));
    double fy = std::floor(static_cast<double>(y));
    float dx = static_cast<float>(static_cast<double>(x) - fx);
    float dy = static_cast<float>(static_cast<double>(y) - fy);
    int xi = Cell(fx);
    int yi = Cell(fy);
    const std::array<std::uint8_t, 512>& p = Permutation();
    std::uint8_t aa = p[p[xi] + yi];
    std::uint8_t ab = p[p[xi] + yi + 1];
    std::uint8_t ba = p[p[xi + 1] + yi];
    std::uint8_t bb = p[p[xi + 1] + yi + 1];
    float u = Fade(dx);
    float v = Fade(dy);
    // On a lattice line (a whole coordinate, as when a caller samples along an axis) the far side's fade
    // weight is exactly zero, and every gradient value is finite, so the far side adds only a signed zero:
    // it is left out. A signed zero in n still gives exactly one half below.
    if (dy == 0.0f) return Clamp01(0.5f + 0.5f * LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u));
    if (dx == 0.0f) return Clamp01(0.5f + 0.5f * LerpUnclamped(Grad(aa, dx, dy), Grad(ab, dx, dy - 1.0f), v));
    float bottom = LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u);
    float top = LerpUnclamped(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u);
    float n = LerpUnclamped(bottom, top, v);
    return Clamp01(0.5f + 0.5f * n);
}

}  // namespace Engine::Mathf

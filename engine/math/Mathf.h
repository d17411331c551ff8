#pragma once
// Scalar helpers in single precision: clamping, interpolation, rounding (half to even), angles in degrees,
// critically damped smoothing and two-dimensional gradient noise. Everything here is deterministic: the
// same inputs give the same outputs on every run.

#include <cmath>
#include <limits>
#include <type_traits>

namespace Engine::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal): `x > Epsilon` reads as "x is positive".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// --- Clamping and comparison -------------------------------------------------------------------------

// `value` limited to [min, max]; with min > max the result is min when value < min, else max.
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
constexpr int Max(int a, int b) {
    return a > b ? a : b;
}

// Other argument types (Clamp(x, 0, 1) with a float x, doubles, longs): any floating argument makes the
// call float, otherwise it is computed on int.
template <class A, class B, class C>
requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>&& std::is_arithmetic_v<C> &&
         !(std::is_same_v<A, float> && std::is_same_v<B, float> &&
           std::is_same_v<C, float>)&&!(std::is_same_v<A, int> && std::is_same_v<B, int> &&
                                        std::is_same_v<C, int>)) constexpr auto Clamp(A value, B min, C max) {
    if constexpr (std::is_floating_point_v<A> || std::is_floating_point_v<B> || std::is_floating_point_v<C>) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    } else {
        return Clamp(static_cast<int>(value), static_cast<int>(min), static_cast<int>(max));
    }
}
template <class A, class B>
requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
         !(std::is_same_v<A, float> &&
           std::is_same_v<B, float>)&&!(std::is_same_v<A, int> &&
                                        std::is_same_v<B, int>)) constexpr auto Min(A a, B b) {
    if constexpr (std::is_floating_point_v<A> || std::is_floating_point_v<B>) {
        return Min(static_cast<float>(a), static_cast<float>(b));
    } else {
        return Min(static_cast<int>(a), static_cast<int>(b));
    }
}
template <class A, class B>
requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
         !(std::is_same_v<A, float> &&
           std::is_same_v<B, float>)&&!(std::is_same_v<A, int> &&
                                        std::is_same_v<B, int>)) constexpr auto Max(A a, B b) {
    if constexpr (std::is_floating_point_v<A> || std::is_floating_point_v<B>) {
        return Max(static_cast<float>(a), static_cast<float>(b));
    } else {
        return Max(static_cast<int>(a), static_cast<int>(b));
    }
}

constexpr float Abs(float value) {
    return value < 0.0f ? -value : value;
}
constexpr int Abs(int value) {
    return value < 0 ? -value : value;
}

// +1 for value >= 0 (zero counts as positive), -1 below zero.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// True when a and b differ by less than a millionth of the larger magnitude (or by less than a tiny
// absolute amount near zero).
bool Approximately(float a, float b);

// --- Interpolation ----------------------------------------------------------------------------------

// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}
// Moves current towards target by at most maxDelta (>= 0) and never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    float delta = target - current;
    if (Abs(delta) <= maxDelta) return target;
    return current + Sign(delta) * maxDelta;
}
// Hermite ease between 0 at t = from and 1 at t = to, scaled between from and to (t clamped).
float SmoothStep(float from, float to, float t);

// Critically damped approach of `target`, keeping its state in `velocity` (units per second). smoothTime
// (seconds, raised to at least 1e-4) is roughly the time to reach the target; deltaTime in seconds;
// maxSpeed (units per second) limits the speed. The result never overshoots the target; deltaTime <= 0
// returns current and leaves velocity unchanged. Deterministic.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

// --- Rounding (results saturate to the int range; NaN gives 0) -----------------------------------------

// Nearest integer, halves to even: 2.5 -> 2, 3.5 -> 4, -0.5 -> -0. Independent of the FPU rounding mode.
float Round(float value);
int RoundToInt(float value);
inline float Floor(float value) {
    return std::floor(value);
}
inline float Ceil(float value) {
    return std::ceil(value);
}
// Truncation toward zero.
inline float Trunc(float value) {
    return std::trunc(value);
}
int FloorToInt(float value);
int CeilToInt(float value);
int TruncToInt(float value);

// --- Elementary functions (single precision) ---------------------------------------------------------

inline float Sqrt(float value) {
    return std::sqrt(value);
}
inline float Pow(float base, float exponent) {
    return std::pow(base, exponent);
}
inline float Exp(float value) {
    return std::exp(value);
}
inline float Log(float value) {
    return std::log(value);
}
inline float Log10(float value) {
    return std::log10(value);
}
// Trigonometry in radians, as the standard library.
inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Tan(float radians) {
    return std::tan(radians);
}
inline float Asin(float value) {
    return std::asin(value);
}
inline float Acos(float value) {
    return std::acos(value);
}
inline float Atan(float value) {
    return std::atan(value);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
// Angle of (x, y) in degrees, in (-180, 180].
inline float Atan2Degrees(float y, float x) {
    return std::atan2(y, x) * Rad2Deg;
}
inline bool IsFinite(float value) {
    return std::isfinite(value);
}

// --- Periodic values and angles in degrees ------------------------------------------------------------

// t wrapped into [0, length); length <= 0 gives 0.
float Repeat(float t, float length);
// t bounced between 0 and length; length <= 0 gives 0.
float PingPong(float t, float length);
// Shortest difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates between angles (degrees) along the shortest way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
// MoveTowards for angles in degrees, along the shortest way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

// --- Noise ------------------------------------------------------------------------------------------

// Two-dimensional gradient noise, deterministic, in [0, 1]; exactly 0.5 at integer lattice points and
// for non-finite input. Period 256 in both axes.
float PerlinNoise(float x, float y);

}  // namespace Engine::Mathf

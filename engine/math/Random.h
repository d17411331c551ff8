#pragma once
// Uniform random numbers from our own generator (xoshiro128**, seeded through splitmix64), so a seed gives
// the same sequence on every platform and standard library. RandomGenerator is an independent source;
// Random is the process-wide one (main thread only), which tests can script.
//
// Bit-exact across platforms: NextUInt, Value01 and both Range overloads. The geometric draws use sin, cos
// and cbrt, so they are deterministic for a build but may differ in the last bit between math libraries.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RandomGenerator {
public:
    // The same seed always gives the same sequence.
    explicit RandomGenerator(std::uint64_t seed);
    // A generator seeded from the clocks and a process counter: differs between calls and runs.
    static RandomGenerator FromClock();

    // Restarts the sequence of `seed`.
    void Seed(std::uint64_t seed);
    // Uniform over all 32-bit values.
    std::uint32_t NextUInt();
    // Uniform on the 2^24 evenly spaced floats k / (2^24 - 1): 0 and 1 are both reachable, so a chance p
    // passes on `Value01() < p` with probability p (to 2^-24).
    float Value01();
    // Uniform in [min(a, b), max(a, b)], both bounds reachable; a + (b - a) * Value01(), so a draw of 0
    // gives a and a draw of 1 gives b.
    float Range(float a, float b);
    // Uniform integer in [a, b), b excluded, without modulo bias; b <= a gives a (and draws nothing).
    int Range(int a, int b);
    // Uniform in the volume of the unit ball (length <= 1). Draws three values: two for the direction as
    // OnUnitSphere, then one for the radius.
    Vector3 InsideUnitSphere();
    // Uniform on the unit sphere (length 1). Draws two values: height z = 1 - 2u, then the angle.
    Vector3 OnUnitSphere();
    // Uniform in the area of the unit disc (length <= 1). Draws two values: the angle, then the radius.
    Vector2 InsideUnitCircle();

private:
    std::uint32_t state[4] = {};
};

class Random {
public:
    Random() = delete;

    // Restarts the process-wide sequence; the same seed gives the same draws (a fixed seed is used until
    // the first call). Does not clear a script.
    static void Seed(std::uint64_t seed);
    // Seeds the process-wide source from the clocks.
    static void SeedFromClock();
    // Raw 32-bit draw from the generator; never scripted.
    static std::uint32_t NextUInt();
    // As RandomGenerator::Value01, or the next scripted value while a script lasts.
    static float Value01();
    // As RandomGenerator::Range, computed from one Value01 draw when a script is active.
    static float Range(float a, float b);
    // As RandomGenerator::Range; while a script lasts, a + floor(v * (b - a)) from one scripted v (v = 1
    // gives b - 1). b <= a gives a and consumes no draw.
    static int Range(int a, int b);
    // As RandomGenerator, drawing from Value01 (so scripted values feed them in the documented order).
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();

    // For tests: the next Value01 draws (and every range or shape built on them) return these values in
    // order, each clamped to [0, 1] (NaN reads 0); afterwards draws come from the generator again. The
    // generator does not advance while scripted values are served. Replaces any earlier script.
    static void SetScript(std::vector<float> values01);
    static void ClearScript();
    // Scripted values not yet drawn.
    static int ScriptRemaining();
};

}  // namespace Engine

// Per-call cost of the math operations the frame loop leans on (transforms, rotations, noise, draws).

#include <benchmark/benchmark.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using namespace Engine;

// Times single math calls, each in a loop whose result goes to DoNotOptimize so the compiler can't
// drop the work. Inputs are set up outside the loop, and several cases change them on each pass.
static void BM_QuaternionRotateVector(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Vector3 v{1.0f, 2.0f, 3.0f};
    for (auto _ : state) {
        // Feeding the result back makes each pass wait for the previous one. A rotation keeps the
        // length, so v stays in range.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuaternionRotateVector);

static void BM_QuaternionEulerRoundTrip(benchmark::State& state) {
    Vector3 e{10.0f, 20.0f, 30.0f};
    for (auto _ : state) {
        e = Quaternion::Euler(e).EulerAngles();
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_QuaternionEulerRoundTrip);

static void BM_QuaternionSlerp(benchmark::State& state) {
    Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    Quaternion b = Quaternion::Euler(40.0f, 100.0f, 5.0f);
    float t = 0.0f;
    for (auto _ : state) {
        // Climbs from 0 in steps of 0.001 and restarts once it has passed 1, so about a thousand
        // blend positions are covered.
        t = t > 1.0f ? 0.0f : t + 0.001f;
        benchmark::DoNotOptimize(Quaternion::Slerp(a, b, t));
    }
}
BENCHMARK(BM_QuaternionSlerp);

static void BM_MatrixTrsAndInverse(benchmark::State& state) {
    Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    for (auto _ : state) {
        Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, q, {2.0f, 2.0f, 2.0f});
        benchmark::DoNotOptimize(m.Inverse());
    }
}
BENCHMARK(BM_MatrixTrsAndInverse);

static void BM_PerlinNoise(benchmark::State& state) {
    float x = 0.0f;
    for (auto _ : state) {
        // Moving the sample point keeps the noise from being asked for the same spot each time.
        x += 0.013f;
        benchmark::DoNotOptimize(Mathf::PerlinNoise(x, x * 0.7f));
    }
}
BENCHMARK(BM_PerlinNoise);

static void BM_RandomValue01(benchmark::State& state) {
    RandomGenerator random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.Value01());
}
BENCHMARK(BM_RandomValue01);

// Cost of one tween step with 1,000 tweens running: plain float tweens, transform moves, and a frame of
// the whole loop carrying them. The tweens loop endlessly so every iteration advances all of them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace Engine;

namespace {

// Keeps 1,000 endless tweens running and times how long one step of them takes, first through
// TweenSystem::Animate alone and then through a whole world frame. Each case makes its own Stage,
// whose world must exist before a tween or object is created, then starts the tweens ahead of the
// timed loop. An item is one tween advanced by one step.
constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct Stage {
    // Stands before the world so that it outlives it when the members are destroyed in reverse
    // order.
    LogCapture quiet;
    World world;
    Stage() {
        world.SetFrameTime(kFrame);
        world.CreateScene("Scenes/Bench", "Bench");
    }
};

}  // namespace

static void BM_TweenStepFloats(benchmark::State& state) {
    Stage stage;
    // Sized once and not resized later: each tween holds a pointer to its element, which a
    // reallocation would leave dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        // Durations from 0.5 to 1.499 s keep the tweens out of step, so their turning points
        // spread over many frames.
        Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                         0.5f + 0.001f * static_cast<float>(i))
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& system = stage.world.GetSystem<TweenSystem>();
    for (auto _ : state) {
        system.Animate(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStepFloats);

static void BM_TweenStepTransformMoves(benchmark::State& state) {
    Stage stage;
    SceneObject* root = SceneObject::Create("Root");
    for (int i = 0; i < kTweens; ++i) {
        SceneObject* o = SceneObject::Create("Moved", root);
        // Relative, so each object swings between its start and 2 units above it. All take one
        // second and turn in the same step.
        Tween::LocalMove(o->GetTransform(), {0, 2, 0}, 1.0f)
            .SetRelative()
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& system = stage.world.GetSystem<TweenSystem>();
    for (auto _ : state) {
        system.Animate(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStepTransformMoves);

static void BM_FrameWithRunningTweens(benchmark::State& state) {
    Stage stage;
    SceneObject* root = SceneObject::Create("Root");
    for (int i = 0; i < kTweens; ++i) {
        SceneObject* o = SceneObject::Create("Scaled", root);
        // A quarter of a second is 15 frames, so restarts are a regular part of the measured
        // frames.
        Tween::Scale(o->GetTransform(), 1.5f, 0.25f).SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) {
        stage.world.RunFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWithRunningTweens);

// Frame-loop cost with many components, and event raising.

#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

// Does one float addition per call, so the timings mostly show what the engine spends on reaching
// a component or listener.
class Spinner : public Engine::Component {
public:
    float angle = 0;
    void OnValue(int v) { angle += static_cast<float>(v); }

protected:
    void OnFrame() override { angle += 1.0f; }
};

void FrameWithComponents(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("Bench", "Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::SceneObject::Create("Spinner")->AddComponent<Spinner>();
    // This frame runs before the timed loop, keeping any first-frame work for the new components
    // out of the result.
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    // One item is one component in one frame, so the rates for 1000 and 10000 components compare
    // directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithComponents)->Arg(1000)->Arg(10000);

void RaiseEvent(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("Bench", "Bench");
    Engine::Event<int> event;
    const int listeners = static_cast<int>(state.range(0));
    for (int i = 0; i < listeners; ++i) {
        // Each listener sits on its own object; with 100 of them, one Invoke counts as 100 items.
        event.Add(Engine::SceneObject::Create("Listener")->AddComponent<Spinner>(), &Spinner::OnValue);
    }
    for (auto _ : state) event.Invoke(1);
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(RaiseEvent)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

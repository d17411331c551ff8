// Removal at scale: destroying N objects in one frame, scheduling N delayed destroys and running the frames
// until they are gone, and removing N static colliders in one frame (a map unloading). Each runs at 1k,
// 4k and 16k objects; a linear path keeps the 16k figure within about 16 times the 1k one.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace {

// Half the objects are children of the other half, as templates' copies are.
std::vector<Engine::SceneObject*> MakeObjects(int count, bool colliders) {
    std::vector<Engine::SceneObject*> roots;
    for (int i = 0; i < count / 2; ++i) {
        Engine::SceneObject* root = Engine::SceneObject::Create("Crate");
        root->GetTransform()->SetPosition(
            {static_cast<float>(i % 100) * 2.0f, 0, static_cast<float>(i / 100)});
        Engine::SceneObject* child = Engine::SceneObject::Create("Lid", root);
        child->GetTransform()->SetLocalPosition({0, 1, 0});
        if (colliders) {
            root->AddComponent<Engine::BoxCollider>();
            child->AddComponent<Engine::BoxCollider>();
        }
        roots.push_back(root);
    }
    return roots;
}

void DestroyInOneFrame(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("Bench", "Bench");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Engine::SceneObject*> roots = MakeObjects(count, false);
        // Children first, then their parents: each one queued separately.
        std::vector<Engine::SceneObject*> all;
        for (Engine::SceneObject* r : roots) all.push_back(r->Child(0));
        all.insert(all.end(), roots.begin(), roots.end());
        world.RunFrame();
        state.ResumeTiming();
        for (Engine::SceneObject* o : all) Engine::Destroy(o);
        world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DestroyInOneFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void DelayedDestroys(benchmark::State& state) {
    Engine::World world;
    world.SetFrameTime(1.0f / 60.0f);
    world.CreateScene("Bench", "Bench");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Engine::SceneObject*> roots = MakeObjects(2 * count, false);
        world.RunFrame();
        state.ResumeTiming();
        // Spread over half a second, scheduled out of order; every tenth twice (the sooner one holds).
        for (int i = 0; i < count; ++i) {
            float delay = 0.01f + 0.5f * static_cast<float>((i * 7919) % count) / static_cast<float>(count);
            Engine::Destroy(roots[static_cast<size_t>(i)], delay);
            if (i % 10 == 0) Engine::Destroy(roots[static_cast<size_t>(i)], delay * 0.5f);
        }
        for (int frame = 0; frame < 40; ++frame) world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DelayedDestroys)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The colliders have been in the simulation for a few steps (a map being played), and the frame after
// the one that destroys them is counted too: the physics world takes removed colliders out at its next
// step.
void RemoveCollidersInOneFrame(benchmark::State& state) {
    Engine::World world;
    world.SetFrameTime(1.0f / 50.0f);  // one physics step a frame
    world.CreateScene("Bench", "Bench");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Engine::SceneObject*> roots = MakeObjects(count, true);
        world.RunFrames(4);
        state.ResumeTiming();
        for (Engine::SceneObject* r : roots) Engine::Destroy(r);
        world.RunFrame();
        world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RemoveCollidersInOneFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

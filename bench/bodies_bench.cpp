// Per-body engine cost: the shipped Depot map with its ten authored bodies (the player's in slot 0 and nine
// bots, spawned by the map's own slots) at 120 frames a second, brains switched off and nothing drawn, so
// what is measured is the engine's own work for standing bodies (transforms, physics sync and step,
// navigation, the frame lists). Then the same with the nine bots lying as ragdolls.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Health/Ragdoll.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/ObjectNodes.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"

namespace {

constexpr const char* kMap = "Scenes/Maps/Depot";

class TenBodies {
public:
    explicit TenBodies(bool ragdolls) {
        world.SetFrameTime(1.0f / 120.0f);
        world.CreateScene("Scenes/Boot", "Boot");
        std::shared_ptr<Engine::SceneAsset> asset = Engine::Resources::Load<Engine::SceneAsset>(kMap);
        if (!asset) return;
        std::string error;
        auto roots = Engine::ObjectNodes::Build(asset->Roots(), kMap, error);
        Engine::Scene* scene = world.CreateScene(kMap, kMap);
        world.SetActiveScene(scene);
        for (auto& root : roots) world.AddRoot(std::move(root), scene);
        // The slots spawn their bodies before their first frame.
        world.RunFrames(2);
        for (Morvent::AI::AIActor* brain : world.FindAll<Morvent::AI::AIActor>()) brain->SetEnabled(false);
        bodies = world.FindAll<Quenra::Vexhold::Actor>();
        if (ragdolls) {
            for (Quenra::Vexhold::Actor* body : bodies) {
                if (body->IsLocallyMine()) continue;
                if (auto* ragdoll = body->Owner()->GetComponent<Quenra::Vexhold::Ragdoll>())
                    ragdoll->Enable();
            }
        }
        // Five seconds: the ragdolls fall, come to rest on the floor and fall asleep (after two still
        // seconds).
        world.RunFrames(600);
    }

    bool Ready() const { return bodies.size() == 10; }
    std::string Describe() const {
        std::size_t components = 0;
        for (Quenra::Vexhold::Actor* body : bodies) {
            Count(body->Owner(), components);
        }
        return std::to_string(bodies.size()) + " bodies, " + std::to_string(components) + " components";
    }

    Engine::LogCapture log;  // the map's own messages stay out of the report
    Engine::World world;
    std::vector<Quenra::Vexhold::Actor*> bodies;

private:
    static void Count(const Engine::SceneObject* o, std::size_t& n) {
        n += o->Components().size();
        for (int i = 0; i < o->ChildCount(); ++i) Count(o->Child(i), n);
    }
};

void Run(benchmark::State& state, bool ragdolls) {
    TenBodies scene(ragdolls);
    if (!scene.Ready()) {
        state.SkipWithError("the map did not spawn ten bodies");
        return;
    }
    state.SetLabel(scene.Describe());
    for (auto _ : state) scene.world.RunFrame();
}

void TenBodiesIdleFrame(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(TenBodiesIdleFrame)->Unit(benchmark::kMicrosecond);

void TenBodiesRagdollFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(TenBodiesRagdollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

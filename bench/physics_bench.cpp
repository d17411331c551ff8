// Physics throughput: ray casts against a map of 200 boxes, capsule mover moves, and stepping a pile of
// bodies. Each case builds its own world.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

// A 60 x 60 m floor with 199 crates and walls scattered on it, placed from a fixed seed.
struct BoxMap {
    // Has to exist, with its scene, before Add runs: SceneObject::Create is given no world to put
    // the object in.
    std::unique_ptr<World> world;

    BoxMap() : world(std::make_unique<World>()) {
        world->SetFrameTime(1.0f / 60.0f);
        world->CreateScene("Scenes/Bench", "Bench");
        // Centre at -0.5 with height 1 puts the floor's top at y 0, where the crates stand.
        Add({0, -0.5f, 0}, {60, 1, 60}, 0);
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> place(-28.0f, 28.0f);
        std::uniform_real_distribution<float> extent(0.5f, 4.0f);
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        for (int i = 0; i < 199; ++i) {
            // The size is drawn before the position because the height sets the centre: a crate 3
            // high is placed at y 1.5, so its bottom rests on the floor.
            Vector3 size{extent(rng), extent(rng), extent(rng)};
            Add({place(rng), size.y * 0.5f, place(rng)}, size, turn(rng));
        }
        // Lets the world take in the new colliders before a benchmark starts its clock.
        world->RunFrames(2);
    }
    // The position is the centre of the box, and yaw is in degrees about the vertical axis.
    void Add(Vector3 position, Vector3 size, float yaw) {
        SceneObject* o = SceneObject::Create("Box");
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        o->AddComponent<BoxCollider>()->SetSize(size);
    }
};

void BM_Raycast100kAgainst200Boxes(benchmark::State& state) {
    BoxMap map;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> at(-25.0f, 25.0f);
    std::uniform_real_distribution<float> height(0.5f, 3.0f);
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    struct Ray {
        Vector3 origin, direction;
    };
    // Drawn ahead of the loop, so the timing holds ray casts and no random number generation.
    std::vector<Ray> rays(100000);
    // Scaling y by 0.3 flattens the rays, so they tend to run across the map instead of straight
    // into the floor or the sky.
    for (Ray& r : rays) r = {{at(rng), height(rng), at(rng)}, {axis(rng), axis(rng) * 0.3f, axis(rng)}};
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (const Ray& r : rays) hits += Physics::Raycast(r.origin, r.direction, hit, 100.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    // An item is one ray, so 10 iterations count as 1,000,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
}
BENCHMARK(BM_Raycast100kAgainst200Boxes)->Unit(benchmark::kMillisecond);

void BM_RaycastAllAgainst200Boxes(benchmark::State& state) {
    BoxMap map;
    size_t total = 0;
    float angle = 0;
    for (auto _ : state) {
        // Turns the ray by 0.01 radians each time, a full circle in about 628 iterations, so the
        // average covers directions with many boxes and with few.
        angle += 0.01f;
        // The result vector is made anew in each iteration, so its allocation is part of the
        // measured cost.
        std::vector<RaycastHit> hits = Physics::RaycastAll({0, 1, 0}, {std::cos(angle), 0, std::sin(angle)});
        total += hits.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAllAgainst200Boxes);

void BM_CapsuleMoverMoves(benchmark::State& state) {
    BoxMap map;
    SceneObject* player = SceneObject::Create("Player");
    player->GetTransform()->SetPosition({0, 0.1f, 0});
    auto* mover = player->AddComponent<CapsuleMover>();
    mover->SetRadius(0.4f);
    mover->SetHeight(1.8f);
    // Half the height, which puts the capsule's lowest point at the object's own position, 0.1
    // above the floor at the start.
    mover->SetCenter({0, 0.9f, 0});
    float angle = 0;
    for (auto _ : state) {
        angle += 0.013f;
        // Walks 0.1 per move while the heading turns by 0.013 radians, which unhindered is a
        // circle of radius about 7.7 among the crates. The small downward part keeps the mover
        // pressed on the floor, so ground contact is part of each move.
        Vector3 step{std::cos(angle) * 0.1f, -0.03f, std::sin(angle) * 0.1f};
        benchmark::DoNotOptimize(mover->Move(step));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapsuleMoverMoves);

void BM_StepOneHundredBodies(benchmark::State& state) {
    BoxMap map;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-20.0f, 20.0f);
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = SceneObject::Create("Crate");
        // Heights run from 8 to 17.9, above the tallest crate of the map, which ends at 4, so no
        // body starts inside one.
        o->GetTransform()->SetPosition({at(rng), 8.0f + i * 0.1f, at(rng)});
        o->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        o->AddComponent<Rigidbody>();
    }
    PhysicsWorld& physics = map.world->GetSystem<PhysicsWorld>();
    // Steps physics directly, without the rest of a frame. The bodies are not put back between
    // iterations, so early steps find them high up and later ones where they have come to, and the
    // average depends on how many iterations run.
    for (auto _ : state) physics.PhysicsStep(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepOneHundredBodies);

// A map of N static boxes on a grid with eight kinematic platforms among them, stepped at 1/120 s: with
// nothing moving, and with two of the platforms moved by script before every step. The cost should follow
// what moved, not how many colliders the map holds.
struct StaticField {
    std::unique_ptr<World> world;
    // Not owned: these point at transforms of objects in the world above and are good only while
    // it lives.
    std::vector<Transform*> platforms;

    explicit StaticField(int count) : world(std::make_unique<World>()) {
        world->SetFrameTime(1.0f / 120.0f);
        world->CreateScene("Scenes/Bench", "Bench");
        // The smallest square grid that holds count boxes: 1000 gives 32 columns, with 8 boxes in
        // the last row. Box 40 is then column 8, row 1, at x 16, z 2.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            SceneObject* o = SceneObject::Create("Static");
            o->GetTransform()->SetPosition({(i % side) * 2.0f, 0.5f, (i / side) * 2.0f});
            o->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
        }
        for (int i = 0; i < 8; ++i) {
            SceneObject* o = SceneObject::Create("Platform");
            // Platforms hang at y 3 while the static boxes end at y 1. Even when a benchmark
            // swings one by 1 unit, its underside stays at 1.9 or higher and meets no static box.
            o->GetTransform()->SetPosition({1.0f + i * 2.0f, 3.0f, 1.0f});
            o->AddComponent<BoxCollider>()->SetSize({1.5f, 0.2f, 1.5f});
            o->AddComponent<Rigidbody>()->SetIsKinematic(true);
            platforms.push_back(o->GetTransform());
        }
        // Gets the cost of taking in all the new colliders out of the way, so the timed steps see
        // a settled map.
        world->RunFrames(4);
    }
};

void StaticCollidersIdleStep(benchmark::State& state) {
    // The range value is the number of static boxes, set by the Arg calls at the registration.
    StaticField field(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = field.world->GetSystem<PhysicsWorld>();
    for (auto _ : state) physics.PhysicsStep(1.0f / 120.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StaticCollidersIdleStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void StaticCollidersTwoKinematicMovedStep(benchmark::State& state) {
    StaticField field(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = field.world->GetSystem<PhysicsWorld>();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 120.0f;
        for (int i = 0; i < 2; ++i) {
            // The height is worked out from t and not added to the last one, so it stays between 2
            // and 4 however long the benchmark runs. The move comes before the step so that the
            // step has to deal with it.
            field.platforms[static_cast<size_t>(i)]->SetPosition({1.0f + i * 2.0f, 3.0f + std::sin(t), 1.0f});
        }
        physics.PhysicsStep(1.0f / 120.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StaticCollidersTwoKinematicMovedStep)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond);

// The same map with a capsule mover whose height changes before every step (a crouch easing in), so its
// own collision object is rebuilt at every step.
void StaticCollidersMoverReshapedStep(benchmark::State& state) {
    StaticField field(static_cast<int>(state.range(0)));
    SceneObject* player = SceneObject::Create("Player");
    auto* mover = player->AddComponent<CapsuleMover>();
    // The mover joins after the field has run its own frames, so it gets two more before the
    // timing.
    field.world->RunFrames(2);
    PhysicsWorld& physics = field.world->GetSystem<PhysicsWorld>();
    for (auto _ : state) {
        // Flips between two heights 0.001 apart, so there is a change before each step while the
        // capsule stays nearly the same size. Setting one fixed height would leave nothing to
        // rebuild.
        mover->SetHeight(mover->Height() == 2.0f ? 2.001f : 2.0f);
        physics.PhysicsStep(1.0f / 120.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StaticCollidersMoverReshapedStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace

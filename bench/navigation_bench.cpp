// Navigation on a map the size of ours (100 x 100 units, 36 crates): baking its mesh, path queries, and a
// whole frame carrying 10 agents that walk to random points (the ten bots of a match).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationSystem.h"

using namespace Engine;

namespace {

// Builds a floor with crates as raw triangles, bakes it into a navigation mesh and times three
// things apart: the bake, single path queries and whole world frames. MapGeometry feeds both the
// timed bake and MapMesh, which bakes once and hands the same mesh to later callers. The query and
// frame cases install that mesh in a world of their own before their loops start, so baking is not
// part of their time. Random points come from fixed seeds, so runs repeat the same sequence.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 50.0f;

struct Soup {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // A closed box wound outward, so the bake treats it as solid.
    void Box(const Vector3& min, const Vector3& max) {
        // Taken before the push, so the faces below index this box's own eight corners and not
        // those of earlier boxes.
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i pick max over min for x, y and z: corner 5 is (max.x, min.y,
            // max.z).
            vertices.push_back({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
        }
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : faces) {
            // Splits each quad along its f[0] to f[2] diagonal. With base 8 the first face gives
            // 8, 11, 9 and 8, 10, 11, whose right-hand normals point to -z, out of the box;
            // swapping two indices would turn a triangle inward.
            indices.insert(indices.end(),
                           {base + f[0], base + f[2], base + f[1], base + f[0], base + f[3], base + f[2]});
        }
    }
};

// A floor slab with a 6 x 6 grid of 3 x 2.5 x 3 crates, some of them rotated into walls by stretching.
Soup MapGeometry() {
    Soup s;
    s.Box({-kHalf, -0.5f, -kHalf}, {kHalf, 0, kHalf});
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const float x = -37.5f + 15 * i;
            const float z = -37.5f + 15 * j;
            // A half width: 12 of the 36 boxes come out 12 long in x, the others 3.
            const float w = (i + j) % 3 == 0 ? 6.0f : 1.5f;
            s.Box({x - w, 0, z - 1.5f}, {x + w, 2.5f, z + 1.5f});
        }
    }
    return s;
}

std::shared_ptr<const NavMesh> MapMesh() {
    static const std::shared_ptr<const NavMesh> mesh = [] {
        LogCapture quiet;
        const Soup s = MapGeometry();
        return NavMeshBaker::Bake(s.vertices, s.indices, NavMeshBuildSettings{});
    }();
    return mesh;
}

// Keeps one unit from the floor's edge, so x and z lie within 49 of the centre. Crates are not
// avoided, so a point can fall on the footprint of one.
Vector3 RandomFloorPoint(RandomGenerator& random) {
    return {random.Range(-kHalf + 1, kHalf - 1), 0, random.Range(-kHalf + 1, kHalf - 1)};
}

}  // namespace

static void BM_BakeMap(benchmark::State& state) {
    LogCapture quiet;
    const Soup s = MapGeometry();
    for (auto _ : state) {
        // Keeps an iteration from being served by the bake before it. The clear runs inside the
        // loop, so its time counts too.
        NavMeshBaker::ClearCache();
        benchmark::DoNotOptimize(NavMeshBaker::Bake(s.vertices, s.indices, NavMeshBuildSettings{}));
    }
    state.counters["polygons"] = static_cast<double>(MapMesh()->PolygonCount());
}
BENCHMARK(BM_BakeMap)->Unit(benchmark::kMillisecond);

static void BM_PathQueries(benchmark::State& state) {
    LogCapture quiet;
    World world;
    world.SetFrameTime(kFrame);
    world.CreateScene("Scenes/Bench", "Bench");
    NavigationSystem& nav = world.GetSystem<NavigationSystem>();
    nav.SetNavMesh(MapMesh());
    RandomGenerator random(7);
    std::vector<std::pair<Vector3, Vector3>> pairs(256);
    for (auto& p : pairs) p = {RandomFloorPoint(random), RandomFloorPoint(random)};
    size_t next = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[next++ % pairs.size()];
        benchmark::DoNotOptimize(nav.CalculatePath(from, to));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathQueries);

static void BM_FrameWithTenAgents(benchmark::State& state) {
    LogCapture quiet;
    World world;
    world.SetFrameTime(kFrame);
    world.CreateScene("Scenes/Bench", "Bench");
    world.GetSystem<NavigationSystem>().SetNavMesh(MapMesh());
    RandomGenerator random(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = SceneObject::Create("Bot");
        o->GetTransform()->SetPosition(RandomFloorPoint(random));
        NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 3.5f;
        agent->acceleration = 30;
        agent->stoppingDistance = 0.1f;
        agents.push_back(agent);
    }
    for (auto _ : state) {
        // The wander rule of the bots: a new random point once within 0.5 of the last one.
        for (NavMeshAgent* agent : agents) {
            const Vector3 at = agent->GetTransform()->Position();
            // The missing path also covers the first pass, before any destination was set.
            if (!agent->HasPath() || Vector3::Distance(agent->Destination(), at) < 0.5f) {
                agent->SetDestination(RandomFloorPoint(random));
            }
        }
        world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithTenAgents);

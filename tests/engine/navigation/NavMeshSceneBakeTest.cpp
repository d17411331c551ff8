// Maps baked from their static colliders: the source's settings and layers, baking on first need (also
// from inside a creation call), the cache across reloads, and the mesh leaving with its scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "tests/support/WorldFixture.h"

using Engine::Vector3;

namespace {

constexpr int kDecorLayer = 9;

// Reads the triangulation from its creation call, as the game's random-point sampler does.
class TriangulationReader : public Engine::Component {
public:
    size_t triangles = 0;

protected:
    void OnCreate() override {
        triangles =
            Engine::World::Get().GetSystem<Engine::NavigationSystem>().Triangulation().indices.size() / 3;
    }
};

float AreaOf(const Engine::NavMeshTriangulation& t) {
    double sum = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vector3& a = t.vertices[static_cast<size_t>(t.indices[i])];
        const Vector3& b = t.vertices[static_cast<size_t>(t.indices[i + 1])];
        const Vector3& c = t.vertices[static_cast<size_t>(t.indices[i + 2])];
        if (a.y < 0.5f) sum += 0.5 * Vector3::Cross(b - a, c - a).Magnitude();
    }
    return static_cast<float>(sum);
}

}  // namespace

ENGINE_COMPONENT(TriangulationReader)

class NavSceneBake : public WorldTest {
protected:
    Engine::NavigationSystem& Nav() { return world->GetSystem<Engine::NavigationSystem>(); }

    static Engine::SceneObject* Box(const char* name, const Vector3& centre, const Vector3& size,
                                    int layer = 0, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(centre);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }

    // A 20 x 20 floor slab (top at y = 0) with a 2 x 2 x 6 wall across the middle, and a crate on the
    // decor layer west of the wall, in `scene` (made the active one), under `parent` when given.
    Engine::NavMeshSource* BuildMap(Engine::Scene* scene, Engine::SceneObject* parent = nullptr) {
        world->SetActiveScene(scene);
        Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 20}, 0, parent);
        Box("Wall", {0, 1, 0}, {2, 2, 12}, 0, parent);
        Box("Crate", {-5, 0.5f, 6}, {1, 1, 1}, kDecorLayer, parent);
        auto* source =
            Engine::SceneObject::Create("Navigation", parent)->AddComponent<Engine::NavMeshSource>();
        source->settings.cellSize = 0.1f;
        source->settings.agentRadius = 0.4f;
        return source;
    }
};

TEST_F(NavSceneBake, AMapIsBakedFromItsStaticCollidersWithItsSourcesSettingsAndLayers) {
    Engine::Scene* map = world->CreateScene("Scenes/Map", "Map");
    Engine::NavMeshSource* source = BuildMap(map);
    source->geometryLayers = Engine::LayerMask::Everything().Without(kDecorLayer);
    const Engine::NavMesh* mesh = Nav().Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->Settings().agentRadius, 0.4f);

    // The floor less a 0.5 border (radius and the ledge cell), less the wall grown by the radius. The
    // crate's layer is left out, so it is no obstacle.
    const float floor = 19.0f * 19.0f;
    const float wall = 2.8f * 12.8f - (4 - 3.14159265f) * 0.16f;
    EXPECT_NEAR(AreaOf(Nav().Triangulation()), floor - wall, 0.05f * (4 * 19 + 2 * (2.8f + 12.8f)));
    Vector3 onMesh;
    EXPECT_TRUE(Nav().SamplePosition({-5, 0, 6}, 0.05f, onMesh));

    // An agent walks around the wall's end to the other side.
    Engine::SceneObject* bot = Engine::SceneObject::Create("Bot");
    bot->GetTransform()->SetPosition({-6, 0, 0});
    auto* agent = bot->AddComponent<Engine::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    for (int i = 0; i < 900 && Vector3::Distance(bot->GetTransform()->Position(), {6, 0, 0}) > 0.01f; ++i) {
        Frames(1);
        const Vector3 p = bot->GetTransform()->Position();
        EXPECT_FALSE(std::fabs(p.x) < 1.3f && std::fabs(p.z) < 6.3f) << p.x << ", " << p.z;
    }
    EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {6, 0, 0}), 0.03f);
}

TEST_F(NavSceneBake, TheMeshIsReadyForCreationCallsDuringTheLoadAndGoesWithTheScene) {
    // A map activated as a whole, its reader first in hierarchy order: the reader's creation call runs
    // before any collider's or the source's, and still sees the mesh of the whole map.
    Engine::Scene* map = world->CreateScene("Scenes/Map", "Map");
    world->SetActiveScene(map);
    Engine::SceneObject* root = Engine::SceneObject::Create("MapRoot");
    root->SetActive(false);
    auto* reader = Engine::SceneObject::Create("Reader", root)->AddComponent<TriangulationReader>();
    BuildMap(map, root);
    root->SetActive(true);
    EXPECT_GT(reader->triangles, 0u);
    EXPECT_EQ(reader->triangles, Nav().Triangulation().indices.size() / 3);

    world->UnloadScene(map);
    Frames(1);
    EXPECT_EQ(Nav().Mesh(), nullptr);
    EXPECT_TRUE(Nav().Triangulation().indices.empty());
}

TEST_F(NavSceneBake, LoadingTheSameMapAgainReusesItsBake) {
    Engine::Scene* first = world->CreateScene("Scenes/Map", "Map");
    BuildMap(first);
    ASSERT_NE(Nav().Mesh(), nullptr);
    const int bakes = Engine::NavMeshBaker::BakeCount();
    world->UnloadScene(first);
    Frames(1);

    Engine::Scene* second = world->CreateScene("Scenes/Map", "Map");
    BuildMap(second);
    ASSERT_NE(Nav().Mesh(), nullptr);
    EXPECT_EQ(Engine::NavMeshBaker::BakeCount(), bakes);
}

TEST_F(NavSceneBake, ASceneWithoutSourceOrWalkableGeometryHasNoMesh) {
    Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    EXPECT_EQ(Nav().Mesh(), nullptr);

    auto* source = Engine::SceneObject::Create("Navigation")->AddComponent<Engine::NavMeshSource>();
    source->geometryLayers = Engine::LayerMask::Nothing();
    EXPECT_EQ(Nav().Mesh(), nullptr);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "baked no navigation mesh"), 1);
    EXPECT_EQ(Engine::NavMeshBaker::BakeScene(nullptr), nullptr);
}

TEST_F(NavSceneBake, AMapLoadedAfterASearchFoundNoSourceIsBakedForItsCreationCalls) {
    // The menu had no source: the first request searched and found none.
    EXPECT_EQ(Nav().Mesh(), nullptr);
    Frames(3);
    // Then a map arrives whose reader is created before its source, as in the test above.
    Engine::Scene* map = world->CreateScene("Scenes/Map", "Map");
    world->SetActiveScene(map);
    Engine::SceneObject* root = Engine::SceneObject::Create("MapRoot");
    root->SetActive(false);
    auto* reader = Engine::SceneObject::Create("Reader", root)->AddComponent<TriangulationReader>();
    BuildMap(map, root);
    root->SetActive(true);
    EXPECT_GT(reader->triangles, 0u);
}

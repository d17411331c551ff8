// Every map of the rotation as the build ships it, built into a world without running it and checked
// against what the match needs of a map: the round controller over exactly ten active slots in roster
// order (0-4 team 0 with the player's body first, 5-9 team 1, all respawnable and spawning), five spawn
// points per side at least 2.5 apart on the navigation mesh, facing the middle, every one reachable from
// every other; one game manager with the framework HUD and the death camera; one navigation sampler
// whose baked mesh keeps triangles above one square unit; the pickup spawner with enough groups of points
// on the mesh; doors that bake open and lead through; a directional light; and static geometry that is
// drawn, on the floor or walls layer. A map without doors keeps the NoDoors card out. The pickup templates
// are of their kind, spin and are drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/Gameplay/Door.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Pickables/PickableObject.h"
#include "GameAssets/Scripts/Pickables/PickablesController.h"
#include "GameAssets/Scripts/Pickables/PickablesParameters.h"
#include "NavMeshManager.h"
#include "Vexhold/Scripts/Managers/GameManager.h"
#include "Vexhold/Scripts/Other/AutoRotate.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "_Project/Scripts/Actors/SpawnManager.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectNodes.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "tests/support/WorldFixture.h"

using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr int kWallsLayer = 8;

std::string FieldText(const Engine::Component& component, const char* field) {
    // The file form of the component's object names its asset fields by path.
    const Engine::JsonValue written = Engine::ObjectNodes::Write(*component.Owner());
    const Engine::JsonValue* components = written.Find("components");
    if (!components) return "";
    for (const Engine::JsonValue& c : components->Items()) {
        const Engine::JsonValue* value = c.Find(field);
        if (value && value->IsString()) return value->AsString();
    }
    return "";
}

float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

class MapScenes : public WorldTest {
protected:
    // The map's scene, attached to a scene of this world without activation: fields are read, nothing runs.
    Engine::Scene* Build(const std::string& path) {
        std::shared_ptr<Engine::SceneAsset> asset = Engine::Resources::Load<Engine::SceneAsset>(path);
        if (!asset) return nullptr;
        std::string error;
        std::vector<std::unique_ptr<SceneObject>> roots =
            Engine::ObjectNodes::Build(asset->Roots(), path, error);
        EXPECT_TRUE(error.empty()) << error;
        Engine::Scene* scene = world->CreateScene(path, path);
        for (auto& root : roots) world->AddRoot(std::move(root), scene, false);
        return scene;
    }
    std::string LogText() const {
        std::string all;
        for (const Engine::LogLine& line : log->Lines()) all += line.text + "\n";
        return all;
    }
    template <class T>
    static std::vector<T*> All(Engine::Scene* scene) {
        std::vector<T*> out;
        for (int i = 0; i < scene->RootCount(); ++i) scene->Root(i)->CollectInChildren(out, false);
        return out;
    }
};

TEST_F(MapScenes, EveryMapOfTheRotationHoldsWhatAMatchNeeds) {
    const Morvent::Maps::MapsParameters* maps = Morvent::Maps::MapsParameters::Instance();
    ASSERT_NE(maps, nullptr);
    ASSERT_GE(maps->Maps().size(), 2u);
    const Morvent::Pickables::PickablesParameters* pickables =
        Morvent::Pickables::PickablesParameters::Instance();
    ASSERT_NE(pickables, nullptr);
    for (const Morvent::Maps::MapConfig& map : maps->Maps()) {
        SCOPED_TRACE(map.Scene());
        Engine::Scene* scene = Build(map.Scene());
        ASSERT_NE(scene, nullptr) << "the map's scene loads: " << LogText();

        // The round controller and its ten slots in roster order.
        const auto controllers = All<Morvent::Levels::LevelController>(scene);
        ASSERT_EQ(controllers.size(), 1u);
        const auto slots =
            controllers[0]->Owner()->GetComponentsInChildren<Quenra::Vexhold::ActorManager>(false);
        ASSERT_EQ(slots.size(), 10u);
        EXPECT_EQ(All<Quenra::Vexhold::ActorManager>(scene).size(), 10u) << "no slot outside the controller";
        for (int i = 0; i < 10; ++i) {
            const Quenra::Vexhold::ActorManager& slot = *slots[static_cast<std::size_t>(i)];
            EXPECT_EQ(slot.TeamID(), i < 5 ? 0 : 1) << "slot " << i;
            EXPECT_TRUE(slot.Respawnable()) << "slot " << i;
            EXPECT_EQ(FieldText(slot, "actorTemplate"),
                      i == 0 ? "Templates/Bodies/PlayerBody" : "Templates/Bodies/BotBody")
                << "slot " << i;
            EXPECT_EQ(slot.Owner()->ChildCount(), 0) << "a slot switches off its children when it starts";
        }

        // One game manager with both templates, and a directional light.
        const auto managers = All<Quenra::Vexhold::GameManager>(scene);
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(FieldText(*managers[0], "HUD"), "Templates/UI/FrameworkHUD");
        EXPECT_EQ(FieldText(*managers[0], "deathCamera"), "Templates/Cameras/DeathCamera");
        bool sun = false;
        for (Engine::Light* light : All<Engine::Light>(scene))
            sun = sun || light->Type() == Engine::LightType::Directional;
        EXPECT_TRUE(sun);

        // Static geometry: drawn, on the floor or walls layer; doors under kinematic bodies so the mesh is
        // baked with them open.
        for (Engine::Collider* collider : All<Engine::Collider>(scene)) {
            const SceneObject* o = collider->Owner();
            EXPECT_TRUE(o->Layer() == 0 || o->Layer() == kWallsLayer) << o->Name();
            const Engine::Renderer* drawn = o->GetComponent<Engine::Renderer>();
            EXPECT_TRUE(drawn && drawn->GetMesh() && drawn->SharedMaterial(0)) << o->Name() << " is drawn";
        }
        const auto doors = All<Morvent::Gameplay::Door>(scene);
        for (Morvent::Gameplay::Door* door : doors) {
            const Engine::Rigidbody* body = door->Owner()->GetComponent<Engine::Rigidbody>();
            ASSERT_TRUE(body && body->IsKinematic()) << door->Owner()->Name();
            EXPECT_EQ(door->Owner()->Layer(), kWallsLayer);
        }
        bool noDoorsExcluded = false;
        for (const Morvent::Cards::CardConfig* card : map.ExcludedCards())
            noDoorsExcluded = noDoorsExcluded || card->Type() == Morvent::Cards::ECardType::NoDoors;
        EXPECT_EQ(noDoorsExcluded, doors.empty()) << "NoDoors is left out exactly where there are no doors";

        // The navigation mesh, baked from the scene as the game bakes it.
        ASSERT_EQ(All<Engine::NavMeshSource>(scene).size(), 1u);
        const auto samplers = All<Kettrel::AI::NavMeshManager>(scene);
        ASSERT_EQ(samplers.size(), 1u);
        std::shared_ptr<const Engine::NavMesh> mesh = Engine::NavMeshBaker::BakeScene(scene);
        ASSERT_NE(mesh, nullptr);
        auto& navigation = world->GetSystem<Engine::NavigationSystem>();
        navigation.SetNavMesh(mesh);
        samplers[0]->Refresh(mesh->Triangulation());
        EXPECT_GT(samplers[0]->CachedTriangles().size(), 20u)
            << "wandering has the whole floor to choose from";
        float sampledArea = 0;
        for (float a : samplers[0]->CachedWeights()) sampledArea += a;
        EXPECT_GT(sampledArea, 600.0f) << "most of the 40 x 40 floor is covered by triangles above 1 unit^2";

        const auto onMesh = [&](const Vector3& point, float height) {
            Vector3 nearest;
            if (!navigation.SamplePosition(point, 2.0f, nearest)) return false;
            return Horizontal(point, nearest) < 0.05f && std::abs(point.y - height - nearest.y) < 0.15f;
        };

        // Spawn points: five a side, on the mesh, apart, facing the middle, all joined by paths.
        const auto spawnManagers = All<Quenra::Vexhold::SpawnManager>(scene);
        ASSERT_EQ(spawnManagers.size(), 1u);
        auto& sides = spawnManagers[0]->Sides();
        ASSERT_EQ(sides.size(), 2u);
        std::vector<Vector3> spawns;
        for (std::size_t team = 0; team < 2; ++team) {
            ASSERT_EQ(sides[team].points.size(), 5u) << "team " << team;
            float meanZ = 0;
            for (const auto& point : sides[team].points) {
                const Engine::Transform* t = point.Get();
                ASSERT_NE(t, nullptr);
                const Vector3 p = t->Position();
                EXPECT_TRUE(onMesh(p, 1.0f)) << "spawn at " << p.x << ", " << p.z;
                const Vector3 toMiddle = Vector3{-p.x, 0, -p.z}.Normalized();
                EXPECT_GT(Vector3::Dot(t->Forward(), toMiddle), 0.99f) << "spawn at " << p.x << ", " << p.z;
                spawns.push_back(p);
                meanZ += p.z / 5;
            }
            EXPECT_GT(std::abs(meanZ), 14.0f) << "each side spawns at its end of the map";
            EXPECT_LT(meanZ * (team == 0 ? 1.0f : -1.0f), 0.0f) << "team 0 in the south, team 1 in the north";
        }
        for (std::size_t a = 0; a < spawns.size(); ++a) {
            for (std::size_t b = a + 1; b < spawns.size(); ++b) {
                EXPECT_GE((spawns[a] - spawns[b]).Magnitude(), 2.5f);
                EXPECT_EQ(navigation.CalculatePath(spawns[a], spawns[b]).status,
                          Engine::NavPathStatus::Complete)
                    << spawns[a].x << ", " << spawns[a].z << " to " << spawns[b].x << ", " << spawns[b].z;
            }
        }

        // Doors lead through: a short path from one side of each doorway to the other.
        for (Morvent::Gameplay::Door* door : doors) {
            const Engine::Transform* t = door->GetTransform();
            const Vector3 across = t->Rotation() * Vector3::Forward();
            const Vector3 from = t->Position() + across * 1.5f + Vector3{0, 1, 0};
            const Vector3 to = t->Position() - across * 1.5f + Vector3{0, 1, 0};
            const Engine::NavPath path = navigation.CalculatePath(from, to);
            ASSERT_EQ(path.status, Engine::NavPathStatus::Complete) << door->Owner()->Name();
            float length = 0;
            for (std::size_t i = 1; i < path.corners.size(); ++i)
                length += (path.corners[i] - path.corners[i - 1]).Magnitude();
            EXPECT_LT(length, 3.5f) << door->Owner()->Name() << " leads through its doorway";
        }

        // Pickup groups: at least as many of each kind as a round may draw, each with points on the mesh,
        // reachable from the first spawn.
        const auto spawners = All<Morvent::Pickables::PickablesController>(scene);
        ASSERT_EQ(spawners.size(), 1u);
        for (const auto* groups : {&spawners[0]->FragmentsGroups(), &spawners[0]->MoneyGroups()}) {
            for (const Engine::Ref<Engine::Transform>& group : *groups) {
                ASSERT_NE(group.Get(), nullptr);
                EXPECT_GE(group->ChildCount(), 1) << group->Owner()->Name();
                for (int i = 0; i < group->ChildCount(); ++i) {
                    const Vector3 p = group->GetChild(i)->Position();
                    EXPECT_TRUE(onMesh(p, 0.4f))
                        << group->Owner()->Name() << " point at " << p.x << ", " << p.z;
                    EXPECT_EQ(navigation.CalculatePath(spawns[0], p).status, Engine::NavPathStatus::Complete)
                        << group->Owner()->Name() << " point at " << p.x << ", " << p.z;
                }
            }
        }
        EXPECT_GE(static_cast<int>(spawners[0]->FragmentsGroups().size()), pickables->FragmentsGroups().y);
        EXPECT_GE(static_cast<int>(spawners[0]->MoneyGroups().size()), pickables->MoneyGroups().y);
        navigation.SetNavMesh(nullptr);
    }
}

TEST_F(MapScenes, ThePickupTemplatesAreOfTheirKindAndSpin) {
    const Morvent::Pickables::PickablesParameters* pickables =
        Morvent::Pickables::PickablesParameters::Instance();
    ASSERT_NE(pickables, nullptr);
    EXPECT_LE(pickables->FragmentsGroups().x, pickables->FragmentsGroups().y);
    EXPECT_LE(pickables->MoneyGroups().x, pickables->MoneyGroups().y);
    struct Case {
        std::shared_ptr<Engine::ObjectTemplate> pickup;
        Morvent::Pickables::EPickableType type;
    };
    for (const Case& c : {Case{pickables->FragmentTemplate(), Morvent::Pickables::EPickableType::Fragment},
                          Case{pickables->MoneyTemplate(), Morvent::Pickables::EPickableType::Money}}) {
        ASSERT_NE(c.pickup, nullptr);
        SceneObject* copy = Engine::Instantiate(c.pickup);
        ASSERT_NE(copy, nullptr);
        const auto* pickup = copy->GetComponent<Morvent::Pickables::PickableObject>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->Type(), c.type);
        EXPECT_NE(copy->GetComponent<Quenra::Vexhold::AutoRotate>(), nullptr);
        const Engine::Renderer* model = copy->GetComponentInChildren<Engine::Renderer>();
        EXPECT_TRUE(model && model->GetMesh() && model->SharedMaterial(0)) << "a model the renderer draws";
    }
}

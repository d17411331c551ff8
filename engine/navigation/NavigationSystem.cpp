/*
 * Chooses the current navigation mesh, answers queries on it and advances agents with it. The
 * queries and the frame step obtain the mesh through SharedMesh, which prefers an explicitly set
 * mesh, then that of a source still alive, and otherwise may search the world and bake on the
 * spot, so a first request can be slow. Replacements pass through ChangeMesh, whose version number
 * is handed to agents along with the mesh.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSource.h"

namespace Engine {

namespace {

constexpr int kMaxPathCorners = 256;

}  // namespace

std::shared_ptr<const NavMesh> NavigationSystem::SharedMesh() {
    if (explicitMesh) return current;
    if (source.IsAlive()) return current;
    if (source.IsLive() || sourceMesh) {
        // The source was destroyed (its map unloads): its mesh goes with it.
        source.Reset();
        sourceMesh.reset();
        ChangeMesh(nullptr);
        searchSources = true;
    }
    // Searched before and nothing was added since: no source to find.
    if (!searchSources && searchedEpoch == SceneObject::HierarchyEpoch()) return current;
    World* world = World::Current();
    if (!world) return current;
    NavMeshSource* found = world->FindFirst<NavMeshSource>();
    // Cleared only once there is a world to search, so a request made before one exists does not
    // use up the search.
    searchSources = false;
    searchedEpoch = SceneObject::HierarchyEpoch();
    if (!found) return current;
    // Kept even when the bake below returns null: later calls then return early on the live
    // source, so a failing scene is baked and warned about once, not on every request.
    source = found;
    Scene* scene = found->Owner()->GetScene();
    sourceMesh = NavMeshBaker::BakeScene(scene);
    if (!sourceMesh) {
        Log::Warning("Navigation: the scene \"" + (scene ? scene->Path() : std::string()) +
                     "\" baked no navigation mesh; its agents stand still.");
    }
    ChangeMesh(sourceMesh);
    return current;
}

void NavigationSystem::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
    explicitMesh = std::move(mesh);
    source.Reset();
    sourceMesh.reset();
    searchSources = true;
    ChangeMesh(explicitMesh);
}

void NavigationSystem::ChangeMesh(std::shared_ptr<const NavMesh> mesh) {
    // Compares pointers: from version 1, setting mesh A gives 2, setting A again stays at 2, and
    // clearing it gives 3.
    if (mesh == current) return;
    current = std::move(mesh);
    ++version;
}

NavPath NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to) {
    NavPath path;
    const NavMesh* mesh = Mesh();
    if (!mesh) return path;
    NavPolyRef start = 0, end = 0;
    Vector3 startPoint, endPoint;
    if (!mesh->FindNearest(from, kSearchHalfExtents, start, startPoint)) return path;
    if (!mesh->FindNearest(to, kSearchHalfExtents, end, endPoint)) return path;
    std::vector<NavPolyRef> corridor;
    const NavPathStatus status = mesh->FindPolygonPath(start, startPoint, end, endPoint, corridor);
    if (status == NavPathStatus::Invalid) return path;
    // A partial corridor ends short of the target, so the end point moves onto its last polygon
    // before the corners are computed.
    if (status == NavPathStatus::Partial) endPoint = mesh->ClosestPointOnPolygon(corridor.back(), endPoint);
    if (!mesh->StraightPath(startPoint, endPoint, corridor, kMaxPathCorners, path.corners)) return path;
    path.status = status;
    return path;
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, Vector3& result) {
    const NavMesh* mesh = Mesh();
    if (!mesh || !(maxDistance > 0)) return false;
    NavPolyRef poly = 0;
    Vector3 nearest;
    if (!mesh->FindNearest(point, {maxDistance, maxDistance, maxDistance}, poly, nearest)) return false;
    // The search volume is a box, so its corners lie beyond maxDistance: with 2, a point off by
    // (1.5, 0, 1.5) fits the box but fails here, as 4.5 > 4.
    if ((nearest - point).SqrMagnitude() > maxDistance * maxDistance) return false;
    result = nearest;
    return true;
}

bool NavigationSystem::Raycast(const Vector3& from, const Vector3& to, NavRaycastHit& hit) {
    const NavMesh* mesh = Mesh();
    if (!mesh) return false;
    NavPolyRef start = 0;
    Vector3 startPoint;
    if (!mesh->FindNearest(from, kSearchHalfExtents, start, startPoint)) return false;
    return mesh->Raycast(start, startPoint, to, hit);
}

const NavMeshTriangulation& NavigationSystem::Triangulation() {
    static const NavMeshTriangulation empty;
    const NavMesh* mesh = Mesh();
    return mesh ? mesh->Triangulation() : empty;
}

int NavigationSystem::AgentCount() const {
    return static_cast<int>(
        std::count_if(agents.begin(), agents.end(), [](const auto& a) { return a.IsLive(); }));
}

void NavigationSystem::AfterFrame(float delta) {
    if (agents.empty()) return;
    std::shared_ptr<const NavMesh> mesh = SharedMesh();
    // Index loop: an agent's advance never enables another, but stay safe if it ever does.
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* agent = agents[i].Get();
        if (!agent || !agent->IsActiveAndEnabled()) continue;
        agent->Advance(mesh, version, delta);
    }
}

void NavigationSystem::ObjectsRemoved() {
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return a.IsEmpty(); });
    if (source.IsEmpty() && sourceMesh) {
        sourceMesh.reset();
        // sourceMesh is set only while explicitMesh is null, so this clears the current mesh.
        ChangeMesh(explicitMesh);
        searchSources = true;
    }
}

void NavigationSystem::Register(NavMeshAgent* agent) {
    // Registering again moves the agent to the end of the order instead of listing it twice, which
    // would advance it twice a frame.
    Unregister(agent);
    agents.emplace_back(agent);
}

void NavigationSystem::Unregister(NavMeshAgent* agent) {
    std::erase_if(agents, [agent](const Ref<NavMeshAgent>& a) { return a.Get() == agent; });
}

}  // namespace Engine

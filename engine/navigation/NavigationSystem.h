#pragma once
// The world's navigation service (World::GetSystem<NavigationSystem>()): holds the navigation mesh of the
// current map, answers path, nearest-point and ray queries on it, and advances every enabled NavMeshAgent
// after the per-frame calls (frame step 5a), in the order the agents were enabled.
//
// The mesh is the one given to SetNavMesh, else the bake of the scene holding the first live NavMeshSource
// (scenes in index order), made the first time a mesh is needed and dropped when that source is removed.
// The scenes are searched for a source again only after the hierarchy changed (objects or components
// added), a source was enabled or the last one went, so a map without one costs nothing per frame. Every
// query is synchronous and deterministic.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

class NavMeshAgent;
class NavMeshSource;

class NavigationSystem final : public WorldSystem {
public:
    // How far queries and agents look for the mesh around a point that is off it: a box of this half size.
    static constexpr Vector3 kSearchHalfExtents{5.0f, 5.0f, 5.0f};

    // The current mesh; null when there is none (no source, or its bake failed).
    const NavMesh* Mesh() { return SharedMesh().get(); }
    std::shared_ptr<const NavMesh> SharedMesh();
    // Replaces the current mesh (null clears it and lets sources be used again). Agents re-attach, snapping
    // to the new mesh, at their next advance.
    void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
    // Changes whenever the current mesh does.
    unsigned long long MeshVersion() const { return version; }

    // The corners from `from` to `to`, both snapped to the nearest mesh point within kSearchHalfExtents.
    // Partial when `to` is unreachable (the corners end at the nearest reachable point); Invalid when
    // either end finds no mesh.
    NavPath CalculatePath(const Vector3& from, const Vector3& to);
    // The nearest mesh point to `point` no farther than maxDistance (straight line). False, leaving
    // `result` unchanged, when there is none or maxDistance <= 0.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& result);
    // Walks the surface from `from` (snapped) toward `to`; true when the mesh boundary blocks the way
    // before `to`, with `hit` telling where. False without a mesh or a start point.
    bool Raycast(const Vector3& from, const Vector3& to, NavRaycastHit& hit);
    // The walkable surface as world-space triangles (empty without a mesh); see NavMeshTriangulation.
    const NavMeshTriangulation& Triangulation();

    // Agents in the order they registered (their enable order).
    int AgentCount() const;

    void AfterFrame(float delta) override;
    void ObjectsRemoved() override;
    // A NavMeshSource was created or enabled: the next mesh request searches the scenes again.
    void SourceAppeared() { searchSources = true; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void ChangeMesh(std::shared_ptr<const NavMesh> mesh);

    std::shared_ptr<const NavMesh> explicitMesh;
    std::shared_ptr<const NavMesh> sourceMesh;
    Ref<NavMeshSource> source;
    bool searchSources = true;
    std::uint64_t searchedEpoch = 0;  // the hierarchy epoch of the last search
    std::shared_ptr<const NavMesh> current;
    unsigned long long version = 1;
    std::vector<Ref<NavMeshAgent>> agents;
};

}  // namespace Engine

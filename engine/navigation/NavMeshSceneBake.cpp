// The scene form of baking: static collider geometry from physics, settings from the scene's source.

#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Physics.h"

namespace Engine {

std::shared_ptr<const NavMesh> NavMeshBaker::BakeScene(Scene* scene) {
    if (!scene) return nullptr;
    NavMeshSource* source = nullptr;
    for (int i = 0; i < scene->RootCount() && !source; ++i)
        source = scene->Root(i)->GetComponentInChildren<NavMeshSource>();
    const NavMeshBuildSettings settings = source ? source->settings : NavMeshBuildSettings{};
    const LayerMask layers = source ? source->geometryLayers : LayerMask::Everything();
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    Physics::CollectStaticTriangles(scene, vertices, indices, layers);
    return Bake(vertices, indices, settings);
}

}  // namespace Engine

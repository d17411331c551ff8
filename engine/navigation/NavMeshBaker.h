#pragma once
// Bakes navigation meshes from world-space triangle soups, as one tile (our maps are about 100 x 100 units).
// Baking is deterministic: the same triangles in the same order with the same settings give the same mesh,
// polygon for polygon. Results are cached for the process by their exact input, so a map loaded again (every
// match reloads it) reuses its mesh instead of baking anew.

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace Engine {

class Scene;

class NavMeshBaker {
public:
    // `indices` holds 3 entries per triangle into `vertices`. Winding does not matter: a triangle is
    // walkable when its slope (either side up) is within settings.agentMaxSlope. Returns null, with the
    // reason logged, when the input is empty or malformed, the settings are out of range, or nothing is
    // walkable. Valid at any time, also without a world.
    static std::shared_ptr<const NavMesh> Bake(const std::vector<Vector3>& vertices,
                                               const std::vector<int>& indices,
                                               const NavMeshBuildSettings& settings);

    // The static geometry of `scene` (physics colliders on the layers its NavMeshSource names), baked with
    // that source's settings (defaults when the scene has none). Null when the scene is null or nothing is
    // walkable.
    static std::shared_ptr<const NavMesh> BakeScene(Scene* scene);

    // Bakes actually run (cache hits excluded) since start; tests read it to see the cache work.
    static int BakeCount();
    static void ClearCache();
};

}  // namespace Engine

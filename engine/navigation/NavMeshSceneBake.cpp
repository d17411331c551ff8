// The scene form of baking: static collider geometry from physics, settings from the scene's source.
// Until the physics module exports its static triangles this bakes nothing and says so.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshBaker.h"

namespace Engine {

std::shared_ptr<const NavMesh> NavMeshBaker::BakeScene(Scene* scene) {
    if (!scene) return nullptr;
    Log::Warning("Navigation bake: the scene \"" + scene->Path() +
                 "\" cannot be baked yet, because physics does not export static geometry in this build.");
    return nullptr;
}

}  // namespace Engine

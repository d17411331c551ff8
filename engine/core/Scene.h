#pragma once
// A loaded scene: an ordered list of root objects. The world holds the boot scene (index 0), at most one
// additive content scene, and the persistent set of objects kept across loads (not counted as a scene).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

class Scene {
public:
    Scene(std::string path, std::string name) : path(std::move(path)), name(std::move(name)) {}

    const std::string& Path() const { return path; }
    const std::string& Name() const { return name; }
    int RootCount() const { return static_cast<int>(roots.size()); }
    SceneObject* Root(int index) const { return roots[static_cast<size_t>(index)].get(); }
    bool IsLoaded() const { return loaded; }
    // Set while its objects are being removed by an unload.
    bool IsUnloading() const { return unloading; }

private:
    friend class World;
    friend class SceneObject;
    std::string path;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool loaded = true;
    bool unloading = false;
};

}  // namespace Engine

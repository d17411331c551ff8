/*
 * Makes live copies of templates and scene objects. Each overload packs its arguments into a
 * Placement; FromTemplate or FromObject builds a detached tree, and Attach puts it in a scene,
 * poses it and activates it. A failed build is logged and returns null, while an unusable parent
 * is logged and only moves the copy to the scene root.
 */
#include "engine/resources/Instantiate.h"

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/ObjectNodes.h"

namespace Engine {
namespace {

// Filled by position in the overloads below, so the field order matters. Position and rotation
// count only when worldPose is true; otherwise the copy keeps the local pose it was built with.
struct Placement {
    SceneObject* parent = nullptr;
    bool worldPose = false;
    Vector3 position;
    Quaternion rotation;
};

// Attaches a detached copy where `placement` says, sets its pose, then activates it, so creation calls
// see the final place and pose.
SceneObject* Attach(std::unique_ptr<SceneObject> copy, const Placement& placement) {
    World& world = World::Get();
    SceneObject* parent = placement.parent;
    if (parent && (parent->IsMarked() || !parent->GetScene())) {
        Log::Error("Instantiate was given a parent that is destroyed or in no scene: the copy '" +
                   copy->Name() + "' goes to the root of the active scene.");
        parent = nullptr;
    }
    if (!parent) {
        // A root has no parent, so its local pose is its world pose.
        if (placement.worldPose) {
            copy->GetTransform()->SetPositionAndRotation(placement.position, placement.rotation,
                                                         Space::Local);
        }
        return world.AddRoot(std::move(copy), nullptr, true);
    }
    // Through the parent's scene without activation, then under the parent keeping the local pose.
    SceneObject* raw = world.AddRoot(std::move(copy), parent->GetScene(), false);
    raw->SetParent(parent, false);
    if (placement.worldPose) {
        // Must follow SetParent, as the local pose depends on the parent: with an unrotated,
        // unscaled parent at x = 10, a world x of 12 becomes a local x of 2.
        raw->GetTransform()->SetPositionAndRotation(placement.position, placement.rotation, Space::World);
    }
    world.Activate(raw);
    return raw;
}

SceneObject* FromTemplate(const ObjectTemplate* original, const Placement& placement) {
    if (!original) {
        Log::Error("Instantiate was given no template: check that the template loaded.");
        return nullptr;
    }
    std::string error;
    std::vector<std::unique_ptr<SceneObject>> roots =
        ObjectNodes::Build(original->Nodes(), original->Source(), error);
    if (roots.empty()) {
        Log::Error("Cannot instantiate " + original->Source() + ": " + error);
        return nullptr;
    }
    // Only the first root is used; any others are destroyed with the vector.
    return Attach(std::move(roots.front()), placement);
}

SceneObject* FromObject(const SceneObject* original, Placement placement, bool ownPose) {
    if (!original) {
        Log::Error("Instantiate was given no object to copy.");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<SceneObject> copy = ObjectNodes::CopyTree(*original, error);
    if (!copy) {
        Log::Error("Cannot copy '" + original->Name() + "': " + error);
        return nullptr;
    }
    if (ownPose) {
        // At the scene root the copy takes the original's world pose, so it appears where the original is.
        const Transform* from = original->GetTransform();
        placement.worldPose = true;
        placement.position = from->Position();
        placement.rotation = from->Rotation();
        // Placement carries no scale, so it is set here: an original scaled 2 under a parent
        // scaled 3 gives the copy a scale of 6.
        copy->GetTransform()->SetLocalScale(from->LossyScale());
    }
    return Attach(std::move(copy), placement);
}

}  // namespace

SceneObject* Instantiate(const ObjectTemplate* original, SceneObject* parent) {
    return FromTemplate(original, Placement{parent});
}

SceneObject* Instantiate(const ObjectTemplate* original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    return FromTemplate(original, Placement{parent, true, position, rotation});
}

SceneObject* Instantiate(const ObjectTemplate* original) {
    return FromTemplate(original, Placement{});
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    // Under a parent the copy keeps the local pose CopyTree gave it, now relative to that parent;
    // without one it takes the original's world pose.
    return FromObject(original, Placement{parent}, parent == nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    return FromObject(original, Placement{parent, true, position, rotation}, false);
}

SceneObject* Instantiate(const SceneObject* original) {
    return FromObject(original, Placement{}, true);
}

JsonValue ToObjectNode(const SceneObject* root) {
    if (!root) return JsonValue();
    return ObjectNodes::Write(*root);
}

namespace InstantiateDetail {
void LogMissingRootComponent(const SceneObject& copy, std::type_index type) {
    const ComponentType* registered = TypeRegistry::Of(type);
    // A type that was never registered has no simple name, so the implementation's own type.name()
    // is printed.
    Log::Error("The copy '" + copy.Name() + "' has no " +
               (registered ? registered->simpleName : type.name()) + " on its root object.");
}
}  // namespace InstantiateDetail

}  // namespace Engine

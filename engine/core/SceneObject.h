#pragma once
// A scene object: a named node of a scene's hierarchy carrying a transform and components. Scenes own their
// root objects; objects own their children and components. Game code refers to objects with Ref<>.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/VisualChanges.h"

namespace Engine {

class Scene;
class Transform;

class SceneObject final : public EngineObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    // Creates an empty object at the root of the active scene, or as the last child of `parent` with a zero
    // local pose. Valid only while a world runs.
    static SceneObject* Create(std::string name = "Object", SceneObject* parent = nullptr);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // The object's own flag, and whether it and all its ancestors are active. Setting the current value
    // again does nothing; otherwise the subtree gets its creation/enable or disable calls before this
    // returns.
    bool IsActive() const { return activeSelf; }
    bool IsActiveInTree() const;
    void SetActive(bool value);

    int Layer() const { return layer; }
    void SetLayer(int value) {
        VisualChanges::Note();
        if (value != layer) ++layerEpoch;
        layer = value;
    }
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int value);

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const;

    // Hierarchy. Child enumeration still lists children marked for destruction until they are removed.
    SceneObject* Parent() const { return parent; }
    SceneObject* Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* Child(int index) const;
    // Moves this object under `newParent` (nullptr: a root of its scene) as the last child, keeping the
    // world pose or the local pose.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const SceneObject* ancestor) const;
    // The first direct child of that name in sibling order; '/' descends ("Body/Hand"). nullptr when none.
    SceneObject* FindChild(std::string_view path) const;

    // Adds a component. On an active object it gets its creation and enable calls at once.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Replaces the transform by another kind (the rectangle transform of UI objects), keeping the pose.
    void ReplaceTransform(std::unique_ptr<Transform> replacement);

    // Lookups match the type, derived types and interfaces, skipping components marked for destruction.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            T* t = ComponentCast<T>(c.get());
            if (t && !c->IsMarked()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // This object and its descendants, depth-first pre-order. Without `includeInactive` only objects active
    // in the tree are searched.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInTree()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (child->IsMarked()) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then upward.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Grows whenever any object gets a new parent or any component is added or removed, anywhere. Lets a
    // component cache what it found by walking its parents (a collider's rigid body) and look again only
    // after the hierarchy changed.
    static std::uint64_t HierarchyEpoch() { return hierarchyEpoch; }
    // Grows whenever any object's layer changes.
    static std::uint64_t LayerEpoch() { return layerEpoch; }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (IsMarked()) return;
        if (!includeInactive && !IsActiveInTree()) return;
        CollectOwn(out);
        for (const auto& child : children) child->CollectInChildren(out, includeInactive);
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class Transform;  // walks the children when a pose changes

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components) {
            T* t = ComponentCast<T>(c.get());
            if (t && !c->IsMarked()) out.push_back(t);
        }
    }

    static inline std::uint64_t hierarchyEpoch = 1;
    static inline std::uint64_t layerEpoch = 1;

    std::string name;
    bool activeSelf = true;
    bool everActive = false;  // some activation has reached this object
    // A pending delayed destruction (World::Destroy with a delay): when, and the order of the request.
    bool destroyPending = false;
    double destroyDue = 0;
    unsigned long long destroySequence = 0;
    int layer = 0;
    Transform* transform = nullptr;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;  // set on roots and propagated through GetScene()
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine

/*
 * Keeps the scene tree consistent: who owns whom, which objects count as active, and when the
 * world must run activation or deactivation. Ownership sits in unique_ptr lists, either a parent's
 * children or a scene's roots, while parent and scene are plain back pointers. SetActive and
 * SetParent read IsActiveInTree before and after their change and call the world only on a
 * difference. Reparenting, adding a component and replacing the transform advance hierarchyEpoch,
 * so caches built by walking the tree know to look again.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/VisualChanges.h"
#include "engine/core/World.h"

namespace Engine {

// The transform takes slot 0 of components. ReplaceTransform overwrites that slot by index, so
// nothing may be placed before it.
SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    t->owner = this;
    transform = t.get();
    components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then components, so references to this object stay readable while they go.
    children.clear();
    components.clear();
}

SceneObject* SceneObject::Create(std::string objectName, SceneObject* parentObject) {
    World& world = World::Get();
    auto object = std::make_unique<SceneObject>(std::move(objectName));
    SceneObject* raw = object.get();
    if (parentObject) {
        raw->parent = parentObject;
        parentObject->children.push_back(std::move(object));
        // The parent link is set by now because IsActiveInTree climbs it; under an inactive parent
        // no activation runs here.
        if (raw->IsActiveInTree()) world.ActivateTree(raw);
    } else {
        world.AddRoot(std::move(object));
    }
    return raw;
}

bool SceneObject::IsActiveInTree() const {
    for (const SceneObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    VisualChanges::Note();
    // Below an inactive ancestor both readings are false, so only the flag changes and no
    // activation or deactivation runs.
    bool wasActive = IsActiveInTree();
    activeSelf = value;
    bool nowActive = IsActiveInTree();
    // Objects not yet attached to a scene (being built) activate when attached.
    if (!GetScene() || IsMarked()) return;
    World& world = World::Get();
    if (!wasActive && nowActive) world.ActivateTree(this);
    if (wasActive && !nowActive) world.DeactivateTree(this);
}

void SceneObject::SetLayerRecursively(int value) {
    VisualChanges::Note();
    if (value != layer) ++layerEpoch;
    layer = value;
    // Children are visited even when this layer was already right, since theirs may differ.
    for (auto& c : children) c->SetLayerRecursively(value);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->parent) o = o->parent;
    return o->scene;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)].get();
}

// Counts an object as its own descendant, which lets SetParent refuse to put an object under
// itself.
bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent) {
        if (o == ancestor) return true;
    }
    return false;
}

int SceneObject::SiblingIndex() const {
    // An object with neither parent nor scene searches its own children, does not find itself and
    // gets 0.
    const auto& list = parent ? parent->children : (scene ? scene->roots : children);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    VisualChanges::Note();
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. The
    // clamp lets SetAsLastSibling pass 1 << 30 and land at the end.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        SetAsLastSibling();
        return;
    }
    if (newParent && newParent->IsDescendantOf(this)) return;  // would make a cycle
    Scene* ownScene = GetScene();
    // World pose and activity depend on the old ancestors, so they are read before the links
    // change.
    Vector3 worldPosition = transform->Position();
    Quaternion worldRotation = transform->Rotation();
    Vector3 worldScale = transform->LossyScale();
    bool wasActive = IsActiveInTree();

    // Detach.
    std::unique_ptr<SceneObject> self;
    auto& from = parent ? parent->children : ownScene->roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != from.end() && "Scene object missing from its parent's children.");
    self = std::move(*it);
    from.erase(it);

    // Attach.
    if (newParent) {
        parent = newParent;
        // Cleared because GetScene now takes the scene from the new parent's root.
        scene = nullptr;
        newParent->children.push_back(std::move(self));
    } else {
        parent = nullptr;
        scene = ownScene;
        ownScene->roots.push_back(std::move(self));
    }
    ++hierarchyEpoch;
    // Cached world values were built from the old parent. They are marked stale here because the
    // setters below return early when the local value happens to stay the same.
    transform->WorldChanged(true);
    if (keepWorldPose) {
        transform->SetPosition(worldPosition);
        transform->SetRotation(worldRotation);
        if (Transform* p = transform->Parent()) {
            // World scale 6 under a parent scale of 2 becomes local 3. A parent axis of 0 gives
            // local 0 instead of a division by zero.
            Vector3 ps = p->LossyScale();
            auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
            transform->SetLocalScale(
                {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
        } else {
            transform->SetLocalScale(worldScale);
        }
    }
    bool nowActive = IsActiveInTree();
    if (IsMarked()) return;
    World& world = World::Get();
    if (!wasActive && nowActive) world.ActivateTree(this);
    if (wasActive && !nowActive) world.DeactivateTree(this);
}

// Takes the first name match on each level and does not back up: with two children named Body,
// only the first is searched for Hand. An empty path returns this object, and "Body/" returns the
// same as "Body".
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children) {
            if (c->name == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    ++hierarchyEpoch;
    if (GetScene() && IsActiveInTree() && !IsMarked()) {
        World& world = World::Get();
        raw->created = true;
        raw->OnCreate();
        // OnCreate may have disabled, marked or already enabled the component, or deactivated this
        // object, so the conditions are tested again after it.
        if (raw->enabled && !raw->enableCalled && !raw->IsMarked() && IsActiveInTree())
            world.EnableComponent(raw);
    }
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    replacement->owner = this;
    // The pose is copied while the old transform still exists. Storing the replacement in slot 0
    // destroys the old one, so raw pointers to it end there; the transform member is redirected
    // first.
    replacement->SetLocalPosition(transform->LocalPosition());
    replacement->SetLocalRotation(transform->LocalRotation());
    replacement->SetLocalScale(transform->LocalScale());
    transform = replacement.get();
    components[0] = std::move(replacement);
    transform->WorldChanged(true);
    ++hierarchyEpoch;
}

}  // namespace Engine

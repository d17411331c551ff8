#pragma once
// Copies of object templates and of objects already in a scene.
//
// The copy has every child and component of the original. Fields are copied through the same Fields lists
// as loading; references inside the original point to the copies, references to outside objects and to
// assets are kept. The copy keeps the original's active flags: an active copy gets its creation and enable
// calls (depth-first pre-order) before Instantiate returns, after all its fields are set; an inactive copy
// has all its components at once (fields writable, events subscribable) and gets its creation calls when
// first activated.
//
// Forms (valid only while a world runs; each returns the copy's root, or nullptr with a logged error when
// the original is null or cannot be built):
// - Instantiate(original, parent): the last child of `parent`, keeping the original root's local pose.
//   A null parent places it at the root of the active scene, or, inside the creation and enable calls of
//   a scene being loaded, at the root of that scene (World::AddRoot), so it unloads with it.
// - Instantiate(original, position, rotation, parent = nullptr): at that world pose, under `parent` or at
//   the root of the active scene.
// - Instantiate(original): at the root of the active scene, with the template root's pose (an in-scene
//   original: its world pose).
// - Instantiate<T>(...): any form above; returns the copy root's first T component, or nullptr with a
//   logged error when the root has none (the copy stays in the scene).

#include <memory>
#include <typeindex>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/storage/Json.h"

namespace Engine {

SceneObject* Instantiate(const ObjectTemplate* original, SceneObject* parent);
SceneObject* Instantiate(const ObjectTemplate* original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate* original);

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent);
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original);

inline SceneObject* Instantiate(const std::shared_ptr<ObjectTemplate>& original, SceneObject* parent) {
    return Instantiate(original.get(), parent);
}
inline SceneObject* Instantiate(const std::shared_ptr<ObjectTemplate>& original, const Vector3& position,
                                const Quaternion& rotation, SceneObject* parent = nullptr) {
    return Instantiate(original.get(), position, rotation, parent);
}
inline SceneObject* Instantiate(const std::shared_ptr<ObjectTemplate>& original) {
    return Instantiate(original.get());
}
inline SceneObject* Instantiate(SceneObject* original, SceneObject* parent) {
    return Instantiate(static_cast<const SceneObject*>(original), parent);
}
inline SceneObject* Instantiate(SceneObject* original, const Vector3& position, const Quaternion& rotation,
                                SceneObject* parent = nullptr) {
    return Instantiate(static_cast<const SceneObject*>(original), position, rotation, parent);
}
inline SceneObject* Instantiate(SceneObject* original) {
    return Instantiate(static_cast<const SceneObject*>(original));
}

namespace InstantiateDetail {
void LogMissingRootComponent(const SceneObject& copy, std::type_index type);
}

template <class T, class Original, class... Args>
T* Instantiate(Original&& original, Args&&... args) {
    SceneObject* copy = Instantiate(std::forward<Original>(original), std::forward<Args>(args)...);
    if (!copy) return nullptr;
    T* component = copy->GetComponent<T>();
    if (!component) InstantiateDetail::LogMissingRootComponent(*copy, typeid(T));
    return component;
}

// The file form of a live subtree (see ObjectNodes::Write): what a template file holds under "root".
JsonValue ToObjectNode(const SceneObject* root);

}  // namespace Engine

#pragma once
// Object files: the JSON form of object trees in scenes and templates, and building live objects from it.
//
// An object node:
//     {"id": 3, "name": "Button", "active": true, "layer": 5,
//      "transform": {"type": "RectTransform", ...its fields},
//      "components": [{"type": "Image", "enabled": false, ...its fields}],
//      "children": [...nodes]}
// Every key is optional: id 0 (not referenceable), name "Object", active true, layer 0 (0..31), a plain
// transform at the origin, no components, no children. "transform"."type" names a registered transform
// type (absent: the plain transform); a component's "type" is its registered type name. A component's
// "enabled" is written only when false. "type" and "enabled" are therefore reserved: a component type
// must not name a serialised field so. Ids are local to the file and unique in it; references to objects
// use them (see ObjectReference.h) and asset fields hold resource paths.
//
// Building goes in two phases: every object and component is created (in node order), then every
// component's fields are read with a context that resolves ids, so references may point forward. Built
// trees are detached and activate only when attached to a scene (World::AddRoot), in depth-first
// pre-order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/Asset.h"
#include "engine/storage/Json.h"

namespace Engine::ObjectNodes {

// Makes the nodes of a file ready to build, once, when the file loads: an unknown component type logs an
// error naming `source` and the type and is removed (the rest loads); an unknown transform type logs and
// falls back to the plain transform. Then every node is built off-world and read, so a malformed node, a
// duplicate id, a reference to no object or a field of the wrong kind fails here. `nodes` is an array of
// root nodes. False with `error` set ("object 'Root/Button', component Image: alpha: expected a number").
// `referencedAssets`, when given, receives every asset the nodes' fields reference, for the file to hold.
// Needs no world.
bool Prepare(JsonValue& nodes, std::string_view source, std::string& error,
             std::vector<std::shared_ptr<Asset>>* referencedAssets = nullptr);

// Builds detached trees from prepared nodes (an array of root nodes), their ids shared across the array.
// Each root keeps its node's active flag; nothing is activated. Empty with `error` set on a fault.
// Requires a running world.
std::vector<std::unique_ptr<SceneObject>> Build(const JsonValue& nodes, std::string_view source,
                                                std::string& error);

// A detached copy of a live subtree (the copy keeps the active flags; nothing is activated). Fields are
// copied through the same Fields lists as loading: references to objects and components inside the subtree
// point to their copies, references to anything outside and every asset reference are kept as they are.
// Components marked for destruction, and components of unregistered types (logged), are left out.
// Requires a running world. Empty with `error` set on a fault.
std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, std::string& error);

// The file form of a live subtree: objects numbered 1, 2, ... in depth-first pre-order; references to
// objects outside the subtree, and to assets made in code (no path), are written as none. Objects and
// components marked for destruction are left out, and so are components of unregistered types (logged).
// Deterministic.
JsonValue Write(const SceneObject& root);

}  // namespace Engine::ObjectNodes

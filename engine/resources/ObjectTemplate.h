#pragma once
// An object template: a tree of objects authored once and copied into scenes with Instantiate (see
// Instantiate.h). File: {"type": "ObjectTemplate", "root": <object node>} (node form in ObjectNodes.h).
// Loading checks the whole tree: a fault (malformed node, duplicate id, reference to no object, field of
// the wrong kind) fails the load with a logged error naming the file; an unknown component type is logged
// and left out, the rest loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/storage/Json.h"

namespace Engine {

class ObjectTemplate : public Asset {
public:
    // A template from a root node (tests, tools). `source` names it in errors. Empty with `error` set when
    // the node has a fault; unknown component types are logged and left out. Needs no world.
    static std::shared_ptr<ObjectTemplate> FromNode(JsonValue root, std::string_view source,
                                                    std::string& error);

    // The checked root node, as an array of one node (the form ObjectNodes::Build takes).
    const JsonValue& Nodes() const { return nodes; }
    const JsonValue& RootNode() const { return nodes.At(0); }
    // The root object's name ("Object" when the node gives none).
    std::string RootName() const;
    // Where errors of copies name it: the resource path, or the source given to FromNode.
    const std::string& Source() const { return source; }

    // The assets its fields reference, held while the file is, so releasing unreferenced assets keeps them.
    const std::vector<std::shared_ptr<Asset>>& ReferencedAssets() const { return referencedAssets; }

private:
    std::vector<std::shared_ptr<Asset>> referencedAssets;
    JsonValue nodes;
    std::string source;
};

}  // namespace Engine

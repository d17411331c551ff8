#pragma once
// A scene file: {"type": "Scene", "roots": [<object nodes>]} (node form in engine/resources/ObjectNodes.h).
// Ids are shared by all roots of the file. Loading checks every node as object templates do: a fault
// fails the load with a logged error naming the file; an unknown component type is logged and left out.
// Scenes are loaded into the world by SceneManager.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/storage/Json.h"

namespace Engine {

class SceneAsset : public Asset {
public:
    // A scene from an array of root nodes (tests, tools). Empty with `error` set on a fault.
    static std::shared_ptr<SceneAsset> FromNodes(JsonValue roots, std::string_view source,
                                                 std::string& error);

    // The checked root nodes (an array).
    const JsonValue& Roots() const { return roots; }
    const std::string& Source() const { return source; }

    // The assets its fields reference, held while the file is, so releasing unreferenced assets keeps them.
    const std::vector<std::shared_ptr<Asset>>& ReferencedAssets() const { return referencedAssets; }

private:
    std::vector<std::shared_ptr<Asset>> referencedAssets;
    JsonValue roots;
    std::string source;
};

}  // namespace Engine

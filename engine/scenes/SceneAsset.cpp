/*
 * Turns parsed scene JSON into a SceneAsset and registers that conversion with Resources under the
 * type name "Scene" during static initialisation. The registered loader checks that the roots are
 * an array, then hands them to FromNodes, which returns null when Prepare rejects them.
 */
#include "engine/scenes/SceneAsset.h"

#include "engine/resources/ObjectNodes.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::shared_ptr<SceneAsset> SceneAsset::FromNodes(JsonValue roots, std::string_view source,
                                                  std::string& error) {
    auto made = std::make_shared<SceneAsset>();
    made->source = std::string(source);
    made->roots = std::move(roots);
    if (!ObjectNodes::Prepare(made->roots, source, error, &made->referencedAssets)) return nullptr;
    return made;
}

namespace {

[[maybe_unused]] const bool registered = [] {
    Resources::RegisterJsonAsset(
        "Scene", typeid(SceneAsset), {},
        [](const JsonValue& json, const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
            // A file without roots is treated as holding an empty array, while a roots value of
            // another type, such as an object, fails the load.
            const JsonValue* roots = json.Find("roots");
            JsonValue nodes = roots ? *roots : JsonValue::MakeArray();
            if (!nodes.IsArray()) {
                error = "roots: expected an array of object nodes";
                return nullptr;
            }
            return SceneAsset::FromNodes(std::move(nodes), Resources::FilePath(path, ".json"), error);
        });
    return true;
}();

}  // namespace

}  // namespace Engine

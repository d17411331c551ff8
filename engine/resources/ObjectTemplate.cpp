/*
 * Wraps one root object node in a shared template asset and registers the loader for it. Loading
 * goes from the registered lambda, which picks out "root", to FromNode, which stores the node as a
 * one-element array and has ObjectNodes::Prepare check it.
 */
#include "engine/resources/ObjectTemplate.h"

#include "engine/resources/ObjectNodes.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromNode(JsonValue root, std::string_view source,
                                                         std::string& error) {
    auto made = std::make_shared<ObjectTemplate>();
    made->source = std::string(source);
    made->nodes = JsonValue::MakeArray();
    made->nodes.Append(std::move(root));
    // Prepare edits the stored nodes in place and fills the template's own asset list, so the
    // template keeps those assets alive.
    if (!ObjectNodes::Prepare(made->nodes, source, error, &made->referencedAssets)) return nullptr;
    return made;
}

std::string ObjectTemplate::RootName() const {
    const JsonValue* name = RootNode().Find("name");
    return name && name->IsString() ? name->AsString() : "Object";
}

namespace {

// The constant exists for its initialiser, whose side effect is the registration.
[[maybe_unused]] const bool registered = [] {
    Resources::RegisterJsonAsset(
        "ObjectTemplate", typeid(ObjectTemplate), {},
        [](const JsonValue& json, const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
            const JsonValue* root = json.Find("root");
            if (!root) {
                error = "missing \"root\": an object template holds one root object node";
                return nullptr;
            }
            return ObjectTemplate::FromNode(*root, Resources::FilePath(path, ".json"), error);
        });
    return true;
}();

}  // namespace

}  // namespace Engine

#pragma once
// Loading assets by resource path from the assets folder, typed and cached.
//
// - Load<T>(path): the asset at `path` as a T. Empty (without logging) when the path names nothing or the
//   asset is of another type; a miss is not cached, so the next load tries again. Deterministic.
// - JSON assets (configuration assets, item banks, screen and object templates, scenes) are files
//   "<path>.json" holding {"type": "<registered type name>", ...fields}. Media types register the file
//   extensions they load (textures: .png, clips: .wav).
// - Asset types register once, from their module (see RegisterJsonAsset / RegisterMediaAsset).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/Asset.h"

namespace Engine {

class JsonValue;

class Resources {
public:
    using JsonLoader = std::function<std::shared_ptr<Asset>(const JsonValue& json, const std::string& path,
                                                            std::string& error)>;
    using MediaLoader = std::function<std::shared_ptr<Asset>(const std::string& filePath, std::string& error)>;

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAs(path, typeid(T)));
    }
    // Untyped form: `type` must be the registered type or a base of it.
    static std::shared_ptr<Asset> LoadAs(std::string_view path, std::type_index type);

    // The folder resource paths resolve under (default: the build's assets folder; --assets overrides).
    static void SetRoot(std::string folder);
    static const std::string& Root();
    // Full file path of a resource path with the given extension (".json", ".png").
    static std::string FilePath(std::string_view path, std::string_view extension);

    // Registers a JSON asset type under its type name (the "type" key in files).
    static void RegisterJsonAsset(std::string typeName, std::type_index type, std::vector<std::type_index> bases,
                                  JsonLoader loader);
    // Registers a media asset type loaded from files with one of `extensions` (".png").
    static void RegisterMediaAsset(std::type_index type, std::vector<std::string> extensions, MediaLoader loader);

    // Drops cached assets nothing else holds; held assets keep their identity.
    static int ReleaseUnreferenced();
    // Drops the whole cache (tests).
    static void ClearCache();
    // Puts an asset made in code into the cache under `path` (tests, generated content).
    static void Put(std::string path, std::shared_ptr<Asset> asset);
};

}  // namespace Engine

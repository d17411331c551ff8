#pragma once
// Loading assets by resource path from the assets folders, typed and cached.
//
// - A resource path names a file below one of the folders of the search path: the root (the authored
//   assets; --assets replaces it), then the generated folder (what the build makes: sprites, sounds,
//   fonts; below the build directory, never in the source tree). The first folder holding the file wins,
//   so a root of test fixtures or a full copy of the assets is read as it stands.
//
// - Load<T>(path): the asset at `path` as a T. Empty (without logging) when the path names nothing or the
//   asset is of another type; a miss is not cached, so the next load tries again. Deterministic.
// - JSON assets (configuration assets, item banks, screen and object templates, scenes) are files
//   "<path>.json" holding {"type": "<registered type name>", ...fields}. Media types register the file
//   extensions they load (textures: .png, clips: .wav).
// - Asset types register once, from their module (see RegisterJsonAsset / RegisterMediaAsset, and
//   ENGINE_JSON_ASSET in AssetRegistration.h for types with Fields).
// - A file that exists but cannot be read (malformed JSON, an unknown "type", a field of the wrong kind)
//   logs an error naming the file and the fault and loads as empty; nothing is cached, nothing throws.
// - Main thread only. Paths are confined to the root: an absolute path or a ".." segment loads nothing
//   (logged).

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
    // `path` is the resource path ("Sprites/UI/Panel.png"), `filePath` the file it was found at.
    using MediaLoader = std::function<std::shared_ptr<Asset>(
        const std::string& path, const std::string& filePath, std::string& error)>;

    // The asset at `path` when it is a T (or derives from T), else empty.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAny(path));
    }
    // Untyped form: empty unless `type` is the asset's own type, Asset, or one of the bases its type was
    // registered with. Assets of unregistered types (put in code) are returned as they are.
    static std::shared_ptr<Asset> LoadAs(std::string_view path, std::type_index type);
    // Whatever asset `path` names, of any type; empty when it names nothing.
    static std::shared_ptr<Asset> LoadAny(std::string_view path);
    // True when `path` is in the cache (loaded or put, and not released).
    static bool IsCached(std::string_view path);

    // The authored assets folder (default: the source tree's assets/; --assets overrides). Changing it
    // drops the cache, since cached paths named files of the old folder. The generated folder stays.
    static void SetRoot(std::string folder);
    static const std::string& Root();
    // The folder of generated assets (default: the build's own; empty: none). Changing it drops the cache.
    static void SetGeneratedRoot(std::string folder);
    static const std::string& GeneratedRoot();
    // The folders searched, in order: the root, then the generated folder (when set).
    static std::vector<std::string> SearchPath();
    // Full file path of a resource path with the given extension (".json", ".png"): the first folder of the
    // search path holding that file, else the path below the root (where an author would put it).
    static std::string FilePath(std::string_view path, std::string_view extension);

    // Registers a JSON asset type under its type name (the "type" key in files). `bases` lists the asset
    // base classes LoadAs may be asked for. The first registration of a name wins (a second one is logged).
    static void RegisterJsonAsset(std::string typeName, std::type_index type,
                                  std::vector<std::type_index> bases, JsonLoader loader);
    // Registers a media asset type loaded from files with one of `extensions` (".png"). A path without
    // an extension tries "<path>.json" first, then the registered extensions in registration order.
    static void RegisterMediaAsset(std::type_index type, std::vector<std::string> extensions,
                                   MediaLoader loader);

    // Drops cached assets nothing else holds (also those held only by other dropped assets); held assets
    // keep their identity. Returns how many were dropped.
    static int ReleaseUnreferenced();
    // Drops the whole cache (tests).
    static void ClearCache();
    // Puts an asset made in code into the cache under `path` (tests, generated content), setting its path
    // and, when it has none, its name. A null asset removes the entry.
    static void Put(std::string path, std::shared_ptr<Asset> asset);
};

}  // namespace Engine

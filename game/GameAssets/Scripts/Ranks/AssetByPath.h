#pragma once
// An asset field authored as a resource path and loaded when first read, for content that may be absent
// from a build (pictures, weapon templates): a missing or mistyped asset leaves the field empty with one
// logged error per field, while the configuration that holds it still loads. (A plain asset field fails
// the whole file when its asset is missing.)
//
//   AssetByPath<Engine::Sprite> icon;          // authored: "icon": "Sprites/Ranks/Rank01"
//   Picture picture = icon.Get();              // nullptr when absent; callers show nothing then
//
// Stored as the path text; null or "" is no asset. Copies share what was loaded. Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "GameAssets/Scripts/Common/TypeName.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"

namespace Morvent {

template <class T>
class AssetByPath {
public:
    AssetByPath() = default;
    explicit AssetByPath(std::string path) : path(std::move(path)) {}

    const std::string& Path() const { return path; }
    bool IsSet() const { return !path.empty(); }

    // The asset, or nullptr when no path is set or nothing of type T is at the path (logged once).
    std::shared_ptr<T> Get() const {
        if (path.empty()) return nullptr;
        if (cached) return cached;
        cached = Engine::Resources::Load<T>(path);
        if (!cached && !reported) {
            reported = true;
            Engine::Log::Error("No " + std::string(SimpleTypeName<T>()) + " at \"" + path +
                               "\": add the asset at that resource path or correct the path; it is "
                               "left empty.");
        }
        return cached;
    }

private:
    // Authored.
    std::string path;
    // Not saved: what the path gave, and whether its absence was logged.
    mutable std::shared_ptr<T> cached;
    mutable bool reported = false;
};

}  // namespace Morvent

template <class T>
struct Engine::JsonCodec<Morvent::AssetByPath<T>> {
    static JsonValue Write(const Morvent::AssetByPath<T>& value, JsonContext*) {
        return value.IsSet() ? JsonValue(value.Path()) : JsonValue();
    }
    static bool Read(const JsonValue& json, Morvent::AssetByPath<T>& value, JsonContext*,
                     std::string& error) {
        if (json.IsNull()) {
            value = Morvent::AssetByPath<T>();
            return true;
        }
        if (!json.IsString()) {
            error = "expected a resource path";
            return false;
        }
        value = Morvent::AssetByPath<T>(json.AsString());
        return true;
    }
};

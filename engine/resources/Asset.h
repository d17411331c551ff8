#pragma once
// Assets: shared, read-only content loaded by resource path ("Parameters/CardsParameters" ->
// assets/Parameters/CardsParameters.json; media keep their own extension). A loaded asset exists once per
// process while anything holds it, so assets are compared by identity.
//
// Asset fields (std::shared_ptr<T> with T an Asset) are serialised as the asset's resource path, null when
// empty, and read back through Resources, so an asset referenced from a file and one loaded by path are
// the same object.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/storage/Fields.h"

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;
    // File name without extension ("CardsParameters").
    const std::string& Name() const { return name; }
    // Resource path it was loaded from ("Parameters/CardsParameters"); empty for assets made in code.
    const std::string& Path() const { return path; }
    void SetName(std::string value) { name = std::move(value); }

private:
    friend class Resources;
    std::string name;
    std::string path;
};

template <class T>
using AssetPtr = std::shared_ptr<T>;

// A serialisation context that keeps asset references its own way instead of by path: in-memory copies
// of scene objects use it so that assets made in code (render textures) survive the copy. Contexts that do
// not derive from it get the path form.
class AssetReferenceContext : public virtual JsonContext {
public:
    virtual JsonValue WriteAsset(const std::shared_ptr<Asset>& asset) = 0;
    // On failure returns false with a short reason in `error`.
    virtual bool ReadAsset(const JsonValue& json, std::shared_ptr<Asset>& asset, std::string& error) = 0;
};

namespace AssetJson {
// The path form of an asset reference (null for none, or for an asset made in code, which has no path),
// or the context's own form.
JsonValue WriteReference(const std::shared_ptr<Asset>& asset, JsonContext* context);
// Null or "" reads as no asset; a path is loaded through Resources (an unknown path fails with a reason
// naming it).
bool ReadReference(const JsonValue& json, std::shared_ptr<Asset>& asset, JsonContext* context,
                   std::string& error);
}  // namespace AssetJson

template <class T>
struct JsonCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static JsonValue Write(const std::shared_ptr<T>& value, JsonContext* context) {
        std::shared_ptr<const Asset> base = value;
        return AssetJson::WriteReference(std::const_pointer_cast<Asset>(base), context);
    }
    static bool Read(const JsonValue& json, std::shared_ptr<T>& value, JsonContext* context,
                     std::string& error) {
        std::shared_ptr<Asset> asset;
        if (!AssetJson::ReadReference(json, asset, context, error)) return false;
        if (!asset) {
            value.reset();
            return true;
        }
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            error = "the asset at '" + asset->Path() + "' is not of the field's type";
            return false;
        }
        value = std::move(typed);
        return true;
    }
};

}  // namespace Engine

#pragma once
// Registers a JSON asset type: a type deriving from Asset that lists its fields with a Fields visitor.
// Write once in the type's .cpp file, at namespace scope, with the fully qualified name:
//
//     ENGINE_JSON_ASSET(Morvent::Cards::CardsParameters)
//
// Files of the type say {"type": "CardsParameters", ...fields} (the simple name, without namespace), so a
// top-level asset type cannot have a field named "type". Missing keys keep the defaults; a field of the
// wrong kind fails the load with the key path, logged with the file.
//
// Types that game code loads through a base class with Resources::LoadAs name their asset bases:
//
//     ENGINE_JSON_ASSET_BASES(Morvent::Cards::CardsParameters, Morvent::ParametersAsset)
//
// (Resources::Load<T> needs no list: it tests the loaded object's type itself.)

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"

namespace Engine {

// "Morvent::Cards::CardsParameters" -> "CardsParameters".
inline std::string SimpleTypeName(std::string_view fullName) {
    size_t pos = fullName.rfind("::");
    return std::string(pos == std::string_view::npos ? fullName : fullName.substr(pos + 2));
}

template <class T, class... Bases>
bool RegisterJsonAssetType(const char* fullName) {
    static_assert(std::is_base_of_v<Asset, T>, "ENGINE_JSON_ASSET needs a type derived from Engine::Asset.");
    static_assert(JsonRecord<T>, "ENGINE_JSON_ASSET needs a type with a Fields visitor.");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "ENGINE_JSON_ASSET needs a concrete, default-constructible type.");
    static_assert((std::is_base_of_v<Bases, T> && ...),
                  "ENGINE_JSON_ASSET_BASES lists a class T does not derive from.");
    if (ToJson(T{}).Contains("type")) {
        Log::Error(std::string(fullName) +
                   " has a field named 'type', which asset files reserve for the type " +
                   "name: rename the field.");
    }
    Resources::RegisterJsonAsset(
        SimpleTypeName(fullName), typeid(T), std::vector<std::type_index>{std::type_index(typeid(Bases))...},
        [](const JsonValue& json, const std::string& /*path*/, std::string& error) -> std::shared_ptr<Asset> {
            auto asset = std::make_shared<T>();
            ReadResult read = FromJson(json, *asset);
            if (!read.ok) {
                error = read.error;
                return nullptr;
            }
            return asset;
        });
    return true;
}

}  // namespace Engine

#define ENGINE_ASSET_DETAIL_CAT2(a, b) a##b
#define ENGINE_ASSET_DETAIL_CAT(a, b) ENGINE_ASSET_DETAIL_CAT2(a, b)
#define ENGINE_JSON_ASSET(Type)                                                                \
    namespace {                                                                                \
    [[maybe_unused]] const bool ENGINE_ASSET_DETAIL_CAT(engineJsonAssetRegistered, __LINE__) = \
        ::Engine::RegisterJsonAssetType<Type>(#Type);                                          \
    }
#define ENGINE_JSON_ASSET_BASES(Type, ...)                                                     \
    namespace {                                                                                \
    [[maybe_unused]] const bool ENGINE_ASSET_DETAIL_CAT(engineJsonAssetRegistered, __LINE__) = \
        ::Engine::RegisterJsonAssetType<Type, __VA_ARGS__>(#Type);                             \
    }

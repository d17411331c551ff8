#pragma once
// Registers a component type so scenes and templates can create it by name, its Fields drive loading and
// copying, and its operations can be called by name. Write once in the type's .cpp file, at namespace
// scope, with the fully qualified name:
//
//     ENGINE_COMPONENT(Quenra::Vexhold::Firearm)
//
// A type lists its named operations in an optional static member template:
//
//     template <class Table> static void RegisterOperations(Table& t) { t.Add("Reload", &Firearm::Reload); }
//
// A derived type that adds operations calls its base's RegisterOperations(t) first.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/Fields.h"

namespace Engine {

template <class T>
bool RegisterComponentType(const char* fullName) {
    static_assert(std::is_base_of_v<Component, T>, "ENGINE_COMPONENT needs a component type.");
    ComponentType type;
    type.fullName = fullName;
    type.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (JsonRecord<T>) {
        type.writeFields = [](const Component& c, JsonValue& out, JsonContext* context) {
            out = ToJson(static_cast<const T&>(c), context);
        };
        type.readFields = [](const JsonValue& in, Component& c, JsonContext* context, std::string& error) {
            ReadResult r = FromJson(in, static_cast<T&>(c), context);
            if (!r.ok) error = r.error;
            return r.ok;
        };
    }
    ComponentType& added = TypeRegistry::Add(std::move(type));
    if constexpr (requires(OperationTable<T> & table) { T::RegisterOperations(table); }) {
        OperationTable<T> table(added);
        T::RegisterOperations(table);
    }
    return true;
}

}  // namespace Engine

#define ENGINE_DETAIL_CAT2(a, b) a##b
#define ENGINE_DETAIL_CAT(a, b) ENGINE_DETAIL_CAT2(a, b)
#define ENGINE_COMPONENT(Type)                                                                              \
    namespace {                                                                                             \
    [[maybe_unused]] const bool ENGINE_DETAIL_CAT(engineComponentRegistered,                                \
                                                  __LINE__) = ::Engine::RegisterComponentType<Type>(#Type); \
    }

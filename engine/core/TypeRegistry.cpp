/*
 * Holds the registered component types and finds them by full name, simple name or C++ type. Add
 * stores the type once and the indexes point to that entry, so entries must never move or be
 * removed.
 */
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <typeinfo>

#include "engine/core/Component.h"

namespace Engine {
namespace {

struct Registry {
    std::deque<ComponentType> types;  // stable addresses
    std::vector<const ComponentType*> ordered;
    std::map<std::string, const ComponentType*, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};

Registry& Get() {
    // Created on first use, so registration from static initialisers does not depend on their
    // order.
    static Registry registry;
    return registry;
}

}  // namespace

const ComponentType* TypeRegistry::Find(std::string_view name) {
    auto& r = Get();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Of(std::type_index type) {
    auto& r = Get();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Of(const Component& component) {
    // typeid on a reference yields the object's actual derived type.
    return Of(std::type_index(typeid(component)));
}

std::string TypeRegistry::SimpleNameOf(const Component& component) {
    if (const ComponentType* t = Of(component)) return t->simpleName;
    // Unregistered types fall back to the implementation's own type name, which varies by
    // compiler.
    return typeid(component).name();
}

ComponentType& TypeRegistry::Add(ComponentType type) {
    auto& r = Get();
    if (type.simpleName.empty()) {
        // "A::B::C" finds the last "::" at 4 and keeps "C" from 6.
        auto pos = type.fullName.rfind("::");
        type.simpleName = pos == std::string::npos ? type.fullName : type.fullName.substr(pos + 2);
    }
    r.types.push_back(std::move(type));
    ComponentType& added = r.types.back();
    r.ordered.push_back(&added);
    r.byName.emplace(added.fullName, &added);
    r.byName.emplace(added.simpleName, &added);  // keeps the first type of a shared simple name
    // Unlike the name indexes, where emplace keeps the first entry, a repeated C++ type points to
    // the latest.
    r.byType[added.type] = &added;
    return added;
}

const std::vector<const ComponentType*>& TypeRegistry::All() {
    return Get().ordered;
}

}  // namespace Engine

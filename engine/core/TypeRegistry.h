#pragma once
// Registered component types: creation by type name (scenes, templates), simple and full type names,
// operations callable by name (delayed calls, animation events, authored callback lists) and the field
// readers and writers that drive loading and copying. Types register with ENGINE_COMPONENT (see
// TypeRegistration.h) in their .cpp file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/OperationArgument.h"

namespace Engine {

class Component;
class JsonValue;
class JsonContext;

// An operation callable by name: returns false when the argument kind does not fit.
using OperationFunction = std::function<bool(Component&, const OperationArgument&)>;

struct ComponentType {
    std::string simpleName;  // without namespace: "LoadingScreenUI"
    std::string fullName;    // with namespace: "Morvent::UI::Screens::LoadingScreenUI"
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, OperationFunction, std::less<>> operations;
    // Field access through the type's Fields visitor; empty for types without fields.
    std::function<void(const Component&, JsonValue& out, JsonContext* context)> writeFields;
    std::function<bool(const JsonValue& in, Component&, JsonContext* context, std::string& error)> readFields;
};

class TypeRegistry {
public:
    // By full or simple name; nullptr when unknown. A simple name shared by two types resolves to the one
    // registered first.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Of(const Component& component);
    static const ComponentType* Of(std::type_index type);
    // The type's simple name, or the compiler's name for unregistered types.
    static std::string SimpleNameOf(const Component& component);

    static ComponentType& Add(ComponentType type);
    static const std::vector<const ComponentType*>& All();
};

// Builds the operation table of a type: T::RegisterOperations(OperationTable<T>&) adds entries.
template <class T>
class OperationTable {
public:
    explicit OperationTable(ComponentType& type) : type(type) {}

    void Add(std::string name, void (T::*op)()) {
        type.operations[std::move(name)] = [op](Component& c, const OperationArgument& a) {
            if (!std::holds_alternative<std::monostate>(a)) return false;
            (static_cast<T&>(c).*op)();
            return true;
        };
    }
    void Add(std::string name, void (T::*op)(int)) { AddWith<int>(std::move(name), op); }
    void Add(std::string name, void (T::*op)(float)) { AddWith<float>(std::move(name), op); }
    void Add(std::string name, void (T::*op)(bool)) { AddWith<bool>(std::move(name), op); }
    void Add(std::string name, void (T::*op)(const std::string&)) {
        type.operations[std::move(name)] = [op](Component& c, const OperationArgument& a) {
            if (!std::holds_alternative<std::string>(a)) return false;
            (static_cast<T&>(c).*op)(std::get<std::string>(a));
            return true;
        };
    }
    // Any other callable taking the component and the argument.
    void AddCustom(std::string name, OperationFunction fn) {
        type.operations[std::move(name)] = std::move(fn);
    }

private:
    template <class A, class Op>
    void AddWith(std::string name, Op op) {
        type.operations[std::move(name)] = [op](Component& c, const OperationArgument& a) {
            if (const A* v = std::get_if<A>(&a)) {
                (static_cast<T&>(c).*op)(*v);
                return true;
            }
            // Integers are accepted where a float is expected.
            if constexpr (std::is_same_v<A, float>) {
                if (const int* i = std::get_if<int>(&a)) {
                    (static_cast<T&>(c).*op)(static_cast<float>(*i));
                    return true;
                }
            }
            return false;
        };
    }
    ComponentType& type;
};

}  // namespace Engine

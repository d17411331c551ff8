#pragma once
// References to scene objects and components as fields (Ref<T> with T a SceneObject or a Component).
//
// Inside a scene or template file a reference is the local integer id of the referenced object in that
// file ("target": 3), 0 or null meaning none; a component reference names the object and resolves to the
// first component of type T on it. The mapping between ids and objects belongs to the context the file is
// read or written with (an ObjectReferenceContext); outside such a context references write as null and
// read as empty. TypeRegistration.h includes this header, so every registered component sees the codec.

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Fields.h"

namespace Engine {

class ObjectReferenceContext : public virtual JsonContext {
public:
    // JSON form of a reference to `target` (a SceneObject or a Component).
    virtual JsonValue WriteReference(const EngineObject& target) = 0;
    // The object `json` names (a SceneObject or a Component), nullptr for none. False with a short reason
    // when the value is malformed or names nothing in this context.
    virtual bool ReadReference(const JsonValue& json, EngineObject*& target, std::string& error) = 0;
    // Told when a reference names an object that has no component of the field's type; the field reads
    // empty.
    virtual void MissingComponent(const JsonValue& /*json*/) {}
};

template <class T>
struct JsonCodec<Ref<T>,
                 std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>>> {
    static JsonValue Write(const Ref<T>& value, JsonContext* context) {
        auto* references = dynamic_cast<ObjectReferenceContext*>(context);
        if (!references) return JsonValue();
        T* target = value.Get();
        if (!target) return JsonValue(0);
        return references->WriteReference(*target);
    }
    static bool Read(const JsonValue& json, Ref<T>& value, JsonContext* context, std::string& error) {
        auto* references = dynamic_cast<ObjectReferenceContext*>(context);
        value.Reset();
        if (!references) return true;
        EngineObject* target = nullptr;
        if (!references->ReadReference(json, target, error)) return false;
        if (!target) return true;
        auto* object = dynamic_cast<SceneObject*>(target);
        auto* component = dynamic_cast<Component*>(target);
        if constexpr (std::is_same_v<T, SceneObject>) {
            value = Ref<T>(object ? object : component->Owner());
        } else {
            T* typed = component ? dynamic_cast<T*>(component) : nullptr;
            if (!typed) {
                SceneObject* owner = object ? object : component->Owner();
                typed = owner ? owner->GetComponent<T>() : nullptr;
            }
            if (!typed) references->MissingComponent(json);
            value = Ref<T>(typed);
        }
        return true;
    }
};

}  // namespace Engine

#pragma once
// Casts from a component to one of its types (its own class, a base or any interface it implements) with
// the answer of dynamic_cast, but without running dynamic_cast on every call: the lookups of the frame
// (components by type, receivers by interface) ask the same question of the same classes thousands of
// times a frame.
//
// A component's kind is its dynamic type together with where the Component part sits in the whole object
// (they fix the layout, so every cast from that Component part to a given type moves the pointer by the
// same amount, or always fails). Each component remembers its kind; each target type keeps, per kind, the
// adjustment or "not a T", found by one dynamic_cast the first time that kind is cast to that type. A
// component's dynamic type is read again (typeid: a vtable read) on every cast, so an object seen while
// its constructor or destructor runs resolves as the class it is at that moment, exactly as dynamic_cast
// does. Not for use from several threads at once, like the rest of the world's objects.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace Engine {

struct ComponentKind {
    // Adjustments of a target type, by kind: the byte offset from the Component part to the target part,
    // or one of these two.
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN + 1;

    // Kept in plain storage that is never destroyed, so components torn down at program exit still cast.
    template <class T>
    struct Adjustments {
        static inline std::ptrdiff_t* byKind = nullptr;
        static inline std::uint32_t count = 0;
    };

    // The kind of `component`, whose dynamic type is `type`; finds or numbers it and remembers it on the
    // component.
    static std::uint32_t Identify(const Component& component, const std::type_info& type);

    // The component's kind: the remembered one while its dynamic type is the one it had then.
    static std::uint32_t Of(const Component& component) {
        const std::type_info& type = typeid(component);
        if (&type != component.kindType) return Identify(component, type);
        return component.kindIndex;
    }

    template <class T>
    static std::ptrdiff_t Adjustment(const Component& component) {
        const std::uint32_t kind = Of(component);
        if (kind < Adjustments<T>::count) {
            const std::ptrdiff_t known = Adjustments<T>::byKind[kind];
            if (known != kUnknown) return known;
        }
        return Learn<T>(component, kind);
    }

    template <class T>
    static std::ptrdiff_t Learn(const Component& component, std::uint32_t kind) {
        const T* cast = dynamic_cast<const T*>(&component);
        const std::ptrdiff_t adjustment =
            cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component) : kNotA;
        if (kind >= Adjustments<T>::count) Grow(Adjustments<T>::byKind, Adjustments<T>::count, kind);
        Adjustments<T>::byKind[kind] = adjustment;
        return adjustment;
    }

    // Makes room for `kind` in a table of adjustments, the new places unknown.
    static void Grow(std::ptrdiff_t*& table, std::uint32_t& count, std::uint32_t kind);
};

// The component as a T, or nullptr when it is not one (or is null): the same answer as dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const std::ptrdiff_t adjustment = ComponentKind::Adjustment<std::remove_cv_t<T>>(*component);
        if (adjustment == ComponentKind::kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + adjustment);
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace Engine

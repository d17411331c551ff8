#pragma once
// Properties of components that animation clips can drive, beyond the transform and the active flag.
// Modules register theirs once (from a static initialiser or start-up) without the animation module
// knowing their types:
//
//     AnimatableProperties::RegisterFloat<CanvasGroup>("CanvasGroup", "alpha",
//                                                      [](CanvasGroup& g, float a) { g.SetAlpha(a); });
//     AnimatableProperties::RegisterColor<Graphic>("Graphic", "color", &Graphic::GetColor,
//     &Graphic::SetColor);
//
// A clip curve {"type": T, "property": P} binds to the first component of its object (in component
// order) that is of the registered type (derived types included) and whose registration is named T, or
// whose own simple type name is T: so "Image" "color.a" reaches an image through the "Graphic"
// registration. Colour properties take one curve per channel: "color.r", "color.g", "color.b", "color.a";
// channels without a curve keep their current value. Registration is main-thread, before use.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class AnimatableProperties {
public:
    enum class Kind { Float, Color };
    struct Entry {
        std::string typeName;
        std::string property;
        Kind kind = Kind::Float;
        std::function<bool(const Component&)> accepts;
        std::function<void(Component&, float)> setFloat;
        std::function<Color(const Component&)> getColor;
        std::function<void(Component&, Color)> setColor;
    };

    template <class T>
    static void RegisterFloat(std::string typeName, std::string property,
                              std::type_identity_t<std::function<void(T&, float)>> setter) {
        Entry e;
        e.typeName = std::move(typeName);
        e.property = std::move(property);
        e.kind = Kind::Float;
        e.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        e.setFloat = [setter = std::move(setter)](Component& c, float v) {
            if (T* t = dynamic_cast<T*>(&c)) setter(*t, v);
        };
        Add(std::move(e));
    }

    template <class T>
    static void RegisterColor(std::string typeName, std::string property,
                              std::type_identity_t<std::function<Color(const T&)>> getter,
                              std::type_identity_t<std::function<void(T&, Color)>> setter) {
        Entry e;
        e.typeName = std::move(typeName);
        e.property = std::move(property);
        e.kind = Kind::Color;
        e.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        e.getColor = [getter = std::move(getter)](const Component& c) {
            const T* t = dynamic_cast<const T*>(&c);
            return t ? getter(*t) : Color::White();
        };
        e.setColor = [setter = std::move(setter)](Component& c, Color v) {
            if (T* t = dynamic_cast<T*>(&c)) setter(*t, v);
        };
        Add(std::move(e));
    }

    // A later registration of the same type and property replaces the earlier one.
    static void Add(Entry entry);
    // The registration reaching `component` for a clip's type name and property (a colour property
    // without its channel), or nullptr.
    static const Entry* Match(const Component& component, std::string_view typeName,
                              std::string_view property);

private:
    static std::vector<Entry>& Table();
};

}  // namespace Engine

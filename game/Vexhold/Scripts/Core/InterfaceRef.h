#pragma once
// A checked reference to an interface implemented by a component (IDamageable, IInteractable,
// ICharacterController ...). It reads empty once the component has been removed, like Engine::Ref, so a
// body that keeps a health interface of a destroyed object never dangles.
//
//   InterfaceRef<IDamageable> health(owner->GetComponent<IDamageable>());
//   if (IDamageable* d = health.Get()) d->Damage(10, attacker);

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // `target` must be implemented by a component (or be null); anything else reads empty.
    explicit InterfaceRef(I* target) : component(dynamic_cast<Engine::Component*>(target)) {
        if (component.Get() != nullptr) pointer = target;
    }

    // The interface while its component has not been removed, else nullptr.
    I* Get() const { return component.Get() != nullptr ? pointer : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Live and not marked for destruction.
    bool IsAlive() const { return component.IsAlive(); }
    Engine::Component* GetComponent() const { return component.Get(); }
    void Reset() {
        component.Reset();
        pointer = nullptr;
    }

    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.Get() == b.Get(); }

private:
    Engine::Ref<Engine::Component> component;
    I* pointer = nullptr;
};

}  // namespace Quenra::Vexhold

#pragma once
// Base of the scene-resident services: a component that publishes itself as the instance of its type
// when it is created and withdraws when it is destroyed. There is no check for an earlier instance: the
// component created last is published. A derived service that extends OnCreate or OnDestroy calls the
// base operation.
//
//   class RoutinesHolder : public StaticComponent<RoutinesHolder> { ... };
//   RoutinesHolder* holder = RoutinesHolder::Instance();  // nullptr before creation and after removal

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Morvent {

template <class T>
class StaticComponent : public Engine::Component {
public:
    // The published component, or nullptr. Reads empty once the component has been removed, so an
    // instance that was never withdrawn does not dangle.
    static T* Instance() { return instance.Get(); }

protected:
    void OnCreate() override { instance = Engine::Ref<T>(static_cast<T*>(this)); }
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Morvent

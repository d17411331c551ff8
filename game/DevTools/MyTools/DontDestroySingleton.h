#pragma once
// Base of a component that survives scene loads and removes duplicates: the first one created is
// published and its object kept across loads; an object created later with another one is destroyed
// whole. No type of the game derives from it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Client::DevTools::MyTools {

template <class T>
class DontDestroySingleton : public Engine::Component {
public:
    // The kept component, or nullptr.
    static T* Instance() { return instance.Get(); }

protected:
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        T* published = instance.Get();
        if (published == nullptr || published->IsMarked()) {
            instance = Engine::Ref<T>(self);
            Engine::World::Get().KeepAcrossLoads(Owner());
        } else if (published != self) {
            Engine::Destroy(Owner());
        }
    }
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

private:
    static inline Engine::Ref<T> instance;
};

}  // namespace Client::DevTools::MyTools

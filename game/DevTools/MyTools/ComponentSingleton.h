#pragma once
// Base of a component that is looked up in the loaded scenes on first access and cached. Exactly one
// active component of type T must exist; with none or several, Instance() logs an error naming T and
// gives nullptr, caching nothing. A second component created while a live one is cached removes itself
// (the component, not its object). No type of the game derives from it.

#include <string>
#include <string_view>
#include <vector>

#include "GameAssets/Scripts/Common/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Client::DevTools::MyTools {

template <class T>
class ComponentSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (T* cached = instance.Get(); cached && !cached->IsMarked()) return cached;
        instance = Find();
        return instance.Get();
    }
    static bool IsInstanceExist() {
        const T* cached = instance.Get();
        return cached != nullptr && !cached->IsMarked();
    }

protected:
    void OnCreate() override {
        if (T* cached = instance.Get(); cached && !cached->IsMarked() && cached != static_cast<T*>(this)) {
            Engine::Destroy(this);
            return;
        }
        instance = Find();
    }

private:
    // The single active component of type T in the loaded scenes, or nullptr with a logged error.
    static Engine::Ref<T> Find() {
        const std::vector<T*> found = Engine::FindAll<T>();
        if (found.size() == 1) return Engine::Ref<T>(found.front());
        const std::string name(Morvent::FullTypeName<T>());
        if (found.empty()) {
            Engine::Log::Error("Нет ни одного экземпляра " + name + " на сцене!");
        } else {
            Engine::Log::Error("На сцене больше одного экземпляра " + name);
        }
        return {};
    }

    static inline Engine::Ref<T> instance;
};

}  // namespace Client::DevTools::MyTools

#pragma once
// A callback bound in a scene or template (the engine's authored call list, {"calls": [...]}) plus handlers
// that code adds at run time. Invoke runs the authored calls in list order, then the code handlers.

#include "engine/core/CallbackList.h"
#include "engine/core/Event.h"

namespace Quenra::Vexhold {

class SceneCallback {
public:
    template <class V>
    void Fields(V& v) {
        authored.Fields(v);
    }

    void Invoke() {
        authored.Invoke();
        handlers.Invoke();
    }

    // Authored.
    Engine::CallbackList authored;
    // Handlers added by code.
    Engine::Event<> handlers;
};

}  // namespace Quenra::Vexhold

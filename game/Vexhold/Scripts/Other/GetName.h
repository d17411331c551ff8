#pragma once
// Shows an object's name: every frame both labels read the target's object name. Before the first frame
// the target defaults to the object's parent and the labels to the one on the object.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

class GetName : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("text", text);
        v("legecyText", legecyText);
    }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Authored.
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> legecyText;
};

}  // namespace Quenra::Vexhold

#pragma once
// Keeps its object on a target: at the moment updateMode names (every frame, every physics step or late
// in every frame) it takes the target's world position (with `position`) and world rotation (with
// `rotation`).

#include "Vexhold/Scripts/Other/UpdateMode.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Quenra::Vexhold {

class CopyTransform : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("updateMode", updateMode);
        v("target", target);
        v("position", position);
        v("rotation", rotation);
    }

protected:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

private:
    void Follow();

    // Authored.
    UpdateMode updateMode = UpdateMode::Frame;
    Engine::Ref<Engine::Transform> target;
    bool position = false;
    bool rotation = false;
};

}  // namespace Quenra::Vexhold

#pragma once
// Moves a transform (typically a weapon model) by the sum of the procedural animation clips found under its
// layers holder: every frame its local position is its rest position plus the clips' summed position, and
// its local rotation Euler(rest rotation + summed rotation) in degrees. Each sum is scaled by
// clamp(weight x positionWeight (or rotationWeight), 0, 1); zero without clips. The rest pose is the
// transform's local pose at creation.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold::Animation {

class ProceduralAnimation;

class ProceduralAnimator : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("layersHolder", layersHolder);
        v("weight", weight);
        v("positionWeight", positionWeight);
        v("rotationWeight", rotationWeight);
    }

    // clips = the active clips under layersHolder; returns a copy of the list.
    std::vector<Engine::Ref<ProceduralAnimation>> RefreshClips();
    // Refreshes, then the first clip named `name`, or nullptr.
    ProceduralAnimation* GetClip(const std::string& name);
    Engine::Vector3 targetPosition() const;
    Engine::Vector3 targetRotation() const;
    const std::vector<Engine::Ref<ProceduralAnimation>>& Clips() const { return clips; }

    // Authored.
    Engine::Ref<Engine::Transform> layersHolder;  // the animator's own transform when unset
    float weight = 1.0f;
    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;

    // Runtime.
    std::vector<Engine::Ref<ProceduralAnimation>> clips;
    Engine::Vector3 defaultPosition;
    Engine::Vector3 defaultRotation;  // degrees

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace Quenra::Vexhold::Animation

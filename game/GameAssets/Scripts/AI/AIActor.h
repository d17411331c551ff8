#pragma once
// The bot controller on every bot body. Declared here with what the bodies and the death camera use (the
// eye, the death camera's follow point, the death event, and the aim points of the player's aim assist);
// the bot brain completes this component.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"

namespace Morvent::AI {

class AIActor : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("viewPoint", viewPoint);
        v("cameraPivot", cameraPivot);
        v("aimPoints", aimPoints);
    }

    // Raised once when the body dies.
    Engine::Event<> Death;

    // The bot's eye: origin of its sight ray.
    Engine::Transform* ViewPoint() const { return viewPoint.Get(); }
    // Where the player's death camera follows this bot.
    Engine::Transform* CameraPivot() const { return cameraPivot.Get(); }
    // The points the player's aim assist pulls toward (chest, head).
    const std::vector<Engine::Ref<Engine::Transform>>& AimPoints() const { return aimPoints; }

private:
    // Authored.
    Engine::Ref<Engine::Transform> viewPoint;
    Engine::Ref<Engine::Transform> cameraPivot;
    std::vector<Engine::Ref<Engine::Transform>> aimPoints;
};

}  // namespace Morvent::AI

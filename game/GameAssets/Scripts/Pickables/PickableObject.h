#pragma once
// One map pickup, created by the map's PickablesController at a point of a group. Any living body, bot
// or player, collects it by coming within CollectRadius of it with its pivot: each frame the first such
// body in the body registry takes it. Collecting raises Collected, destroys the pickup and pays the
// reward to the collector's roster member through the body's income (cards and talents apply); only the
// player hears the pickup sound. A pickup is collected once.

#include "GameAssets/Scripts/Pickables/EPickableType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quenra::Vexhold {
class Actor;
}

namespace Morvent::Pickables {

class PickableObject : public Engine::Component {
public:
    // Units from the pickup to a body's pivot; a body at exactly this distance collects.
    static constexpr float CollectRadius = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("pickableType", type);  // "type" names the component in object files
    }

    // Raised once, when the pickup is collected (before its object is destroyed).
    Engine::Event<> Collected;

    EPickableType Type() const { return type; }
    bool IsCollected() const { return isCollected; }

    // Takes the pickup for `collector`'s roster member (see the class comment).
    void Collect(Quenra::Vexhold::Actor* collector);

protected:
    // Turns the pickup to a random heading about the vertical axis.
    void OnCreate() override;
    void OnFrame() override;

private:
    // Authored.
    EPickableType type = EPickableType::Fragment;

    // Runtime.
    bool isCollected = false;
};

}  // namespace Morvent::Pickables

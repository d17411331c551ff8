#pragma once
// The touch-control hub of a map scene. Declared here with what the inventory and the carried items
// subscribe to; the touch controls complete it (sticks, buttons, fire, jump and reload events).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Kettrel::MobileInput {

class MobileInputController : public Engine::Component {
public:
    // The hub created last, or nullptr.
    static MobileInputController* Instance() { return instance.Get(); }

    // A weapon button was pressed: the weapon index.
    Engine::Event<int> WeaponChanged;
    Engine::Event<> AimStarted;
    Engine::Event<> AimEnded;

    // Runtime: the aim control is held (or toggled on).
    bool isAiming = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<MobileInputController> instance;
};

}  // namespace Kettrel::MobileInput

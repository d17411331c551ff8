#pragma once
// The local player's per-frame input record. Declared here with the flag the carried items read; the
// character input (move, look, jump, aim sensitivity and aim assist) completes this component.

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class CharacterInput : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("toggleAim", toggleAim);
    }

    // Authored: the aim control toggles aiming instead of holding it.
    bool toggleAim = false;
};

}  // namespace Quenra::Vexhold

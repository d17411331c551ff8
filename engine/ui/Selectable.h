#pragma once
// Base of the widgets a player operates (buttons, sliders, dropdowns, input fields, scroll bars). The
// `interactable` flag is shared by all of them: a widget that is not interactable — by its own flag, by
// being disabled, or by a non-interactable canvas group above it — takes no input.

#include "engine/core/Component.h"
#include "engine/core/VisualChanges.h"

namespace Engine {

class Selectable : public Component {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) {
        VisualChanges::Note();
        interactable = value;
    }
    // Own flag, enabled on an active object, and every canvas group above allows interaction.
    bool IsInteractable() const;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
    }

private:
    bool interactable = true;
};

}  // namespace Engine

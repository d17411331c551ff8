#pragma once
// The arrow of a tutorial highlight (the root component of the arrow template): two drawings of the
// arrow, one pointing down at the button from above it and one pointing up at it from below. When created
// it shows the one from above; Invert() swaps to the one from below. The highlight places the arrow's
// origin at the button's centre.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI {

class TutorialArrow : public Engine::Component {
public:
    TutorialArrow() { SkipFrameCalls(); }

    void Invert();

    template <class V>
    void Fields(V& v) {
        v("fromUpArrow", fromUpArrow);
        v("fromDownArrow", fromDownArrow);
    }

    // Authored.
    Engine::Ref<Engine::SceneObject> fromUpArrow;    // above the button, pointing down
    Engine::Ref<Engine::SceneObject> fromDownArrow;  // below the button, pointing up

protected:
    void OnCreate() override;
};

}  // namespace Morvent::UI

/*
 * Turns a character's use into an event, so scene logic can react without a class of its own for
 * each usable object; listeners add themselves to OnInteract and receive no arguments.
 */
#pragma once
// An interaction point that forwards a use to its listeners.

#include <string>

#include "Vexhold/Scripts/Interaction/IInteractable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quenra::Vexhold {

class Interactable : public Engine::Component, public IInteractable {
public:
    // Nothing here needs work per frame; the component acts when Interact is called.
    Interactable() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("interactionName", interactionName);
    }

    void Interact(InteractablesManager* source) override;
    Engine::Transform* GetTransform() const override { return Component::GetTransform(); }
    std::string GetInteractionName() const override { return interactionName; }

    Engine::Event<> OnInteract;

private:
    // Authored.
    std::string interactionName = "Interact";
};

}  // namespace Quenra::Vexhold

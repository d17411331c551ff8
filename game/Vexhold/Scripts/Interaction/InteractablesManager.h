#pragma once
// The scanner on a character that finds the usable object in front of it: the nearest candidate within
// `range` whose direction lies inside the view cone. Nothing in the game calls it; dropped items still
// leave pickups in the world.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

class IInteractable;
class Inventory;

class InteractablesManager : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("range", range);
        v("fieldOfInteractions", fieldOfInteractions);
        v("interactableLayers", interactableLayers);
        v("HUDObject", HUDObject);
        v("interactKeyText", interactKeyText);
        v("interactActionText", interactActionText);
    }

    // Candidates: the interactables on colliders overlapping a sphere of `range` around the character.
    // Each candidate takes over when it is strictly nearer than the current result; the kept one stands
    // only while the cosine between the character's forward and its direction exceeds
    // fieldOfInteractions. So a nearer candidate outside the view cone clears a farther one inside it.
    IInteractable* GetInteractable() const;

    Inventory* GetInventory() const { return inventory.Get(); }

protected:
    void OnFirstFrame() override;

private:
    // Authored.
    float range = 2.0f;                // scene units
    float fieldOfInteractions = 0.5f;  // cosine limit of the view cone
    Engine::LayerMask interactableLayers = Engine::LayerMask::Everything();
    Engine::Ref<Engine::SceneObject> HUDObject;    // not read
    Engine::Ref<Engine::Text> interactKeyText;     // not read
    Engine::Ref<Engine::Text> interactActionText;  // not read

    // Runtime.
    Engine::Ref<Inventory> inventory;  // the inventory on the same object
};

}  // namespace Quenra::Vexhold

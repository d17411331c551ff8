#pragma once
// The scanner on a character that finds the usable object in front of it: the nearest candidate within
// `range` whose direction lies inside the view cone, and the character's interaction sound player (its
// source on the character's object, set up with defaultInteractAudio), on which pickups play their
// sound. Nothing in the game calls the scanner; dropped items still leave pickups in the world.

#include <memory>

#include "Vexhold/Scripts/Audio/Audio.h"
#include "Vexhold/Scripts/Audio/AudioProfile.h"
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
        v("defaultInteractAudio", defaultInteractAudio);
    }

    // Candidates: the interactables on colliders overlapping a sphere of `range` around the character.
    // Each candidate takes over when it is strictly nearer than the current result; the kept one stands
    // only while the cosine between the character's forward and its direction exceeds
    // fieldOfInteractions. So a nearer candidate outside the view cone clears a farther one inside it.
    IInteractable* GetInteractable() const;

    Inventory* GetInventory() const { return inventory.Get(); }
    Audio& InteractAudio() { return interactAudio; }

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
    std::shared_ptr<AudioProfile> defaultInteractAudio;

    // Runtime.
    Engine::Ref<Inventory> inventory;  // the inventory on the same object
    Audio interactAudio;               // the interaction sounds, on the character's object
};

}  // namespace Quenra::Vexhold

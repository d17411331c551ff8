#pragma once
// The world pickup of an item or of ammunition, and the object a dropped item leaves behind. Using it
// gives the item to the user's inventory one frame later (two for a firearm, whose magazine is restored
// after a physics step), replacing the current item when the slots are full, or adds its rounds to the
// pool of its ammunition type at once; the pickup then goes. The user's interaction sound player plays the
// pickup's interact sound once, when it has one.

#include <memory>
#include <string>

#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "Vexhold/Scripts/Interaction/IInteractable.h"
#include "Vexhold/Scripts/Interaction/PickableType.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Firearm;
class FirearmAttachmentsManager;
class Inventory;

class Pickable : public Engine::Component, public IInteractable {
public:
    template <class V>
    void Fields(V& v) {
        v("pickableType", type);
        v("item", item);
        v("ammoProfile", ammoProfile);
        v("interactSound", interactSound);
        v("interactionName", interactionName);
        v("displayName", displayName);
        v("ammoAmount", ammoAmount);
    }

    // IInteractable.
    void Interact(InteractablesManager* source) override;
    Engine::Transform* GetTransform() const override { return Component::GetTransform(); }
    // Ammo: "Take Item 30X - Ammo"; Item: "Take Item - Item" (with the defaults).
    std::string GetInteractionName() const override;

    // Starts the pickup routine with the source's inventory.
    void InteractWithItem(InteractablesManager* source);
    // Adds the rounds to the source inventory's pool of this ammunition type; the pickup goes at once.
    void InteractWithAmmo(InteractablesManager* source);
    // On a new pickup left by a dropped gun: keeps the gun's attachment selection and magazine count.
    void OnFirearmDropped(Firearm* firearm);

    PickableType Type() const { return type; }
    const std::shared_ptr<Engine::ObjectTemplate>& ItemTemplate() const { return item; }
    int AmmoAmount() const { return ammoAmount; }
    FirearmAttachmentsManager* AttachmentsManager() const { return firearmAttachmentsManager.Get(); }

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine PickupRoutine(Engine::Ref<Inventory> inventory);
    // The attachment selection on the pickup, else among its descendants, else among its ancestors.
    FirearmAttachmentsManager* SearchAttachments() const;

    // Authored.
    PickableType type = PickableType::Item;        // key "pickableType" ("type" names components)
    std::shared_ptr<Engine::ObjectTemplate> item;  // the item template given to the inventory
    std::shared_ptr<AmmoProfileData> ammoProfile;  // the ammunition type of an ammunition pickup
    std::shared_ptr<AudioProfile> interactSound;   // played by the user on pickup; none: silent
    std::string interactionName = "Take";
    std::string displayName = "Item";
    int ammoAmount = 30;  // rounds given, or the magazine count of a dropped firearm

    // Runtime.
    Engine::Ref<FirearmAttachmentsManager> firearmAttachmentsManager;
};

}  // namespace Quenra::Vexhold

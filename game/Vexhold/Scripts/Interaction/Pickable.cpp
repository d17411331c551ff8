/*
 * Hands a world pickup to the character that uses it and then destroys the pickup's object.
 * Ammunition is added at once, while an item goes through PickupRoutine, which waits between its
 * steps. A dropped firearm keeps its state in between: OnFirearmDropped copies its attachments and
 * remaining rounds to the pickup, and PickupRoutine copies them to the newly created firearm. So
 * `ammoAmount` holds either the ammunition to add or the rounds left in the gun, depending on the
 * type.
 */
#include "Vexhold/Scripts/Interaction/Pickable.h"

#include <string>

#include "Vexhold/Scripts/Interaction/InteractablesManager.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(Quenra::Vexhold::Pickable)

namespace Quenra::Vexhold {

FirearmAttachmentsManager* Pickable::SearchAttachments() const {
    // A dropped gun's model may lie inactive below the pickup.
    return ExtensionMethods::SearchFor<FirearmAttachmentsManager>(this, true);
}

void Pickable::OnFirstFrame() {
    firearmAttachmentsManager = Engine::Ref<FirearmAttachmentsManager>(SearchAttachments());
}

void Pickable::Interact(InteractablesManager* source) {
    if (source == nullptr) return;
    // Played on the user's object, because the pickup's own object is about to be destroyed.
    if (interactSound != nullptr) source->InteractAudio().PlayOneShot(source->Owner(), interactSound);
    if (type == PickableType::Ammo) {
        InteractWithAmmo(source);
    } else if (type == PickableType::Item) {
        InteractWithItem(source);
    }
    Inventory* inventory = source->GetInventory();
    if (inventory == nullptr || inventory->ItemCount() == 0) return;
    // PickupRoutine changes the inventory no sooner than the next frame, so the item found here is
    // the one held before the swap.
    Item* current = inventory->CurrentItem();
    if (Engine::Animator* animator = current != nullptr ? current->GetAnimator() : nullptr) {
        animator->CrossFade("Pickup", 0.1f, 0);
    }
}

void Pickable::InteractWithItem(InteractablesManager* source) {
    Inventory* inventory = source != nullptr ? source->GetInventory() : nullptr;
    if (inventory == nullptr) return;
    Engine::StartRoutine(this, PickupRoutine(Engine::Ref<Inventory>(inventory)));
}

void Pickable::InteractWithAmmo(InteractablesManager* source) {
    Inventory* inventory = source != nullptr ? source->GetInventory() : nullptr;
    if (inventory == nullptr) return;
    inventory->AddAmmunition(ammoProfile.get(), ammoAmount);
    Engine::Destroy(Owner());
}

Engine::Routine Pickable::PickupRoutine(Engine::Ref<Inventory> inventory) {
    co_await Engine::Wait::NextFrame();
    // The inventory may have gone during the wait; the pickup then stays in the world.
    if (inventory.Get() == nullptr) co_return;
    // With 3 slots, 2 items leave room for a new one; at 3 the current item is replaced.
    Item* added = inventory->ItemCount() < inventory->MaxSlots()
                      ? inventory->CreateAndAddItem(item)
                      : inventory->ReplaceItem(inventory->CurrentItem(), item);
    Engine::Ref<Firearm> firearm(added != nullptr ? added->GetFirearm() : nullptr);
    if (firearm.Get() != nullptr) {
        FirearmAttachmentsManager* selection = firearmAttachmentsManager.Get();
        if (selection == nullptr) selection = SearchAttachments();
        if (FirearmAttachmentsManager* target = firearm->AttachmentsManager();
            target != nullptr && selection != nullptr) {
            target->CopyFrom(*selection);
        }
        // The count is written after this step, so it replaces one the new firearm may set for
        // itself in the meantime.
        co_await Engine::Wait::FixedStep();
        if (firearm.Get() != nullptr) firearm->SetRemainingAmmoCount(ammoAmount);
    }
    Engine::Destroy(Owner());
}

// Searches afresh instead of relying on OnFirstFrame, so it does not matter whether the pickup has
// had its first frame. A gun dropped with 12 rounds sets `ammoAmount` to 12.
void Pickable::OnFirearmDropped(Firearm* firearm) {
    if (firearm == nullptr) return;
    firearmAttachmentsManager = Engine::Ref<FirearmAttachmentsManager>(SearchAttachments());
    FirearmAttachmentsManager* own = firearmAttachmentsManager.Get();
    if (own != nullptr && firearm->AttachmentsManager() != nullptr)
        own->CopyFrom(*firearm->AttachmentsManager());
    ammoAmount = firearm->RemainingAmmoCount();
}

std::string Pickable::GetInteractionName() const {
    std::string detail;
    if (type == PickableType::Ammo) {
        detail = displayName + " " + std::to_string(ammoAmount) + "X - Ammo";
    } else if (type == PickableType::Item) {
        detail = displayName + " - Item";
    }
    return interactionName + " " + detail;
}

}  // namespace Quenra::Vexhold

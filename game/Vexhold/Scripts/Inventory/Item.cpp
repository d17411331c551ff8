/*
 * Connects a carried item to its surroundings and turns it into a world pickup when it is dropped.
 * Setup stores the replacement template and looks up the inventory, hub and body once; Drop then
 * relies on the stored references and copes with a missing hub or inventory. Inventory may start a
 * drop itself, and Drop calls back into RemoveItem and Switch, so the item list changes while the
 * inventory's own method is still running.
 */
#include "Vexhold/Scripts/Inventory/Item.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Interaction/Pickable.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/Projectile.h"
#include "Vexhold/Scripts/Weapons/Throwable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Instantiate.h"

namespace Quenra::Vexhold {

// The destructor is pure virtual but still needs this body, because the destructor of a derived
// class calls it.
Item::~Item() = default;

void Item::SetFirearm(Firearm* value) {
    firearm = Engine::Ref<Firearm>(value);
}

// The ancestor searches run only now, so the item must already sit under its holder when this is
// called.
void Item::Setup(std::string itemName, std::shared_ptr<Engine::ObjectTemplate> pickupable,
                 Throwable* newThrowable) {
    throwable = Engine::Ref<Throwable>(newThrowable);
    replacement = std::move(pickupable);
    name = std::move(itemName);
    Engine::SceneObject* self = Owner();
    itemInput = Engine::Ref<ItemInput>(self->GetComponent<ItemInput>());
    characterManager = Engine::Ref<CharacterManager>(self->GetComponentInParent<CharacterManager>());
    inventory = Engine::Ref<Inventory>(self->GetComponentInParent<Inventory>());
    actor = Engine::Ref<Actor>(self->GetComponentInParent<Actor>());
    animator = Engine::Ref<Engine::Animator>(self->GetComponentInChildren<Engine::Animator>(true));
    motion = Engine::Ref<FPSMotion>(self->GetComponent<FPSMotion>());
}

void Item::Drop(const Engine::Vector3& force, const Engine::Vector3& torque, Firearm* droppedFirearm) {
    if (CharacterManager* hub = characterManager.Get()) {
        if (CameraManager* camera = hub->cameraManager.Get()) camera->ResetFieldOfView(10.0f);
    }
    Inventory* holder = inventory.Get();
    // Removal comes first so that ItemCount and Switch below see the list without this item.
    if (holder != nullptr) holder->RemoveItem(this);

    // This path returns before OnDropped and onDropped, so neither runs for an item without a
    // pickup.
    if (replacement == nullptr) {
        // With nothing left to carry there is no item to switch to.
        if (holder != nullptr && holder->ItemCount() > 0) holder->Switch(holder->ItemCount() - 1);
        Engine::Log::Error("Couldn't find a replacement, item will be destroyed instead.");
        Engine::Destroy(Owner());
        return;
    }

    const Engine::Transform* place =
        holder != nullptr && holder->DropLocation() != nullptr ? holder->DropLocation() : GetTransform();
    const Engine::Quaternion rotation =
        holder != nullptr ? holder->GetTransform()->Rotation() : GetTransform()->Rotation();
    Engine::SceneObject* pickup = Engine::Instantiate(replacement, place->Position(), rotation);
    if (pickup != nullptr) {
        if (Engine::Rigidbody* body = pickup->GetComponent<Engine::Rigidbody>()) {
            body->AddForce(force, Engine::ForceMode::VelocityChange);
            body->AddTorque(torque, Engine::ForceMode::VelocityChange);
        }
    }
    // With three items and the middle one dropped, two remain and Switch(1) activates the last.
    if (holder != nullptr && holder->ItemCount() > 0) holder->Switch(holder->ItemCount() - 1);
    if (droppedFirearm != nullptr && pickup != nullptr) {
        if (Pickable* left = pickup->GetComponent<Pickable>()) left->OnFirearmDropped(droppedFirearm);
    }
    OnDropped();
    onDropped.Invoke();
    // Comes last because the pickup, the hook and the event handlers above may still read this
    // item.
    Engine::Destroy(Owner());
}

}  // namespace Quenra::Vexhold

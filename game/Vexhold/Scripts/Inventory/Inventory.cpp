/*
 * Keeps an ordered list of items and the index of the active one in step. New items join at the
 * end, and they leave when Item::Drop calls back into RemoveItem, which shifts the positions after
 * them. Weapon buttons only write currentItemIndex; OnFrame drops the overflow, corrects the index
 * and compares it with prevIndex to decide on a switch. Ammunition pools sit in a separate list
 * and are looked up by name, by data object or by pool.
 */
#include "Vexhold/Scripts/Inventory/Inventory.h"

#include <algorithm>

#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Inventory/Item.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::Inventory)

namespace Quenra::Vexhold {

using Kettrel::MobileInput::MobileInputController;

// ---- Lifecycle ------------------------------------------------------------------------------------

void Inventory::OnCreate() {
    prevIndex = currentItemIndex;
    Engine::SceneObject* holder = Owner();
    // Only direct children count; they join after the entries the list already holds.
    for (int i = 0; i < holder->ChildCount(); ++i) {
        Engine::SceneObject* child = holder->Child(i);
        if (child->IsMarked()) continue;
        if (Item* item = child->GetComponent<Item>()) items.emplace_back(item);
    }
}

void Inventory::OnFirstFrame() {
    Engine::StartRoutine(this, DefaultItemsRoutine());
    if (MobileInputController* hub = MobileInputController::Instance()) {
        hub->WeaponChanged.Add(this, &Inventory::OnWeaponChanged);
        subscribedToHub = true;
    }
}

void Inventory::OnDestroy() {
    if (!subscribedToHub) return;
    if (MobileInputController* hub = MobileInputController::Instance()) {
        hub->WeaponChanged.Remove(this, &Inventory::OnWeaponChanged);
    }
}

Engine::Routine Inventory::DefaultItemsRoutine() {
    // By the next physics step the body's Actor has registered itself with its slot.
    co_await Engine::Wait::FixedStep();
    CharacterManager* hub = characterManager.Get();
    Actor* body = hub != nullptr ? hub->actor.Get() : nullptr;
    ActorManager* slot = body != nullptr ? body->GetActorManager() : nullptr;
    if (slot == nullptr) co_return;
    // A copy: creating items must not see the slot's list change under it.
    const ActorManager::Templates templates = slot->DefaultItems();
    // Each added item becomes the active one: starting from an empty list, three templates leave
    // index 2 active, so Switch(0) afterwards brings back the first.
    for (const auto& itemTemplate : templates) CreateAndAddItem(itemTemplate);
    Switch(0);
}

void Inventory::OnFrame() {
    GetAlphaKeys();
    // Overflow. A drop removes the item from the list, so the next one moves into its place and waits for
    // the next frame.
    for (int i = 0; i < ItemCount(); ++i) {
        // With maxSlots 3 and five items, position 3 is dropped now; the fifth item moves from 4
        // to 3 and goes on the next frame. An entry whose reference yields no item is just erased.
        if (i < maxSlots) continue;
        if (Item* item = items[static_cast<std::size_t>(i)].Get()) {
            item->Drop(Engine::Vector3::Down() * dropForce, Engine::Vector3::Up() * dropForce * 3.0f,
                       nullptr);
        } else {
            items.erase(items.begin() + i);
        }
    }
    const int count = ItemCount();
    // With no items left, an index of 0 or more becomes 0 and a negative one becomes -1; FindItem
    // rejects both, so CurrentItem gives nullptr.
    if (currentItemIndex > count - 1) {
        currentItemIndex = 0;
    } else if (currentItemIndex < 0) {
        currentItemIndex = count - 1;
    }
    // After OnCreate, prevIndex is updated only at the end of this method. A direct Switch to
    // another index is therefore repeated here once for the same item, and OnItemSwitch runs
    // again.
    if (count >= 2 && currentItemIndex != prevIndex) Switch(currentItemIndex);
    prevIndex = currentItemIndex;
}

// ---- Properties -----------------------------------------------------------------------------------

Actor* Inventory::GetActor() const {
    const CharacterManager* hub = characterManager.Get();
    return hub != nullptr ? hub->actor.Get() : nullptr;
}

void Inventory::SetCharacterManager(CharacterManager* value) {
    characterManager = Engine::Ref<CharacterManager>(value);
}

// Stores the index without checking it; the next OnFrame corrects the range and does the switch.
void Inventory::OnWeaponChanged(int weaponIndex) {
    currentItemIndex = weaponIndex;
}

// ---- Items ----------------------------------------------------------------------------------------

void Inventory::Switch() {
    Switch(currentItemIndex);
}

// The index is not range-checked: one that matches no position deactivates every item and is still
// stored.
void Inventory::Switch(int index) {
    for (int i = 0; i < ItemCount(); ++i) {
        if (Item* item = items[static_cast<std::size_t>(i)].Get()) item->Owner()->SetActive(i == index);
    }
    currentItemIndex = index;
    OnItemSwitch();
}

void Inventory::Switch(const std::string& itemName) {
    if (FindItem(itemName) == nullptr) {
        Engine::Log::Info("Can't find item with name of '" + itemName + "'");
        return;
    }
    const int index = GetItemIndex(itemName);
    Switch(index);
    currentItemIndex = index;
    OnItemSwitch();
}

Item* Inventory::FindItem(const std::string& itemName) const {
    for (const auto& ref : items) {
        if (Item* item = ref.Get(); item != nullptr && item->Name() == itemName) return item;
    }
    return nullptr;
}

Item* Inventory::FindItem(const Item* item) const {
    if (item == nullptr) return nullptr;
    for (const auto& ref : items) {
        if (ref.Get() == item) return ref.Get();
    }
    return nullptr;
}

Item* Inventory::FindItem(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return items[static_cast<std::size_t>(index)].Get();
}

// Goes through FindItem first, so with duplicate names the result is the position of the first
// one.
int Inventory::GetItemIndex(const std::string& itemName) const {
    const Item* found = FindItem(itemName);
    if (found == nullptr) return -1;
    for (int i = 0; i < ItemCount(); ++i) {
        if (items[static_cast<std::size_t>(i)].Get() == found) return i;
    }
    return -1;
}

// Does not look at maxSlots: with three slots full, the copy lands at position 3 and the next
// OnFrame drops it unless a place is freed before. ReplaceItem frees one by dropping the old item
// in the same call.
Item* Inventory::CreateAndAddItem(const std::shared_ptr<Engine::ObjectTemplate>& itemTemplate) {
    if (itemTemplate == nullptr) {
        Engine::Log::Error(Owner()->Name() + ": an empty item template cannot be added to the inventory.");
        return nullptr;
    }
    Engine::SceneObject* copy = Engine::Instantiate(itemTemplate, Owner());
    if (copy == nullptr) return nullptr;
    Item* item = copy->GetComponent<Item>();
    if (item == nullptr) {
        Engine::Log::Error("The template " + itemTemplate->Source() +
                           " carries no Item at its root; it is not added.");
        Engine::Destroy(copy);
        return nullptr;
    }
    // The append must come before Switch, which activates by position; ItemCount() - 1 is then the
    // new item.
    items.emplace_back(item);
    copy->SetActive(true);
    Switch(ItemCount() - 1);
    OnItemCreated(item);
    OnItemAdded(item);
    return item;
}

void Inventory::AddItem(Item* item) {
    items.emplace_back(item);
    OnItemAdded(item);
}

// Takes out the first match and leaves currentItemIndex alone, so the caller picks the next active
// item, as Item::Drop does. OnItemRemoved runs even when the item was not in the list.
void Inventory::RemoveItem(Item* item) {
    auto it = std::find_if(items.begin(), items.end(),
                           [item](const Engine::Ref<Item>& r) { return r.Get() == item; });
    if (it != items.end()) items.erase(it);
    OnItemRemoved(item);
}

// For A, B, C with B replaced by D, the list grows to A, B, C, D, then Drop removes B and switches
// to the last position, 2, which is D. When `from` is not carried, nothing is dropped.
Item* Inventory::ReplaceItem(Item* from, const std::shared_ptr<Engine::ObjectTemplate>& to) {
    Item* old = FindItem(from);
    Item* added = CreateAndAddItem(to);
    if (old != nullptr) {
        const Engine::Transform* self = GetTransform();
        old->Drop(self->Forward() * dropForce, self->Right() * dropForce * 3.0f, nullptr);
    }
    OnItemReplaced(from, to);
    return added;
}

// ---- Ammunition -----------------------------------------------------------------------------------

AmmoProfile* Inventory::FindAmmunition(const std::string& ammoName) const {
    for (const auto& pool : ammo) {
        if (pool != nullptr && pool->data != nullptr && pool->data->Name == ammoName) return pool.get();
    }
    return nullptr;
}

// Compares addresses, so a different data object with the same Name does not match.
AmmoProfile* Inventory::FindAmmunition(const AmmoProfileData* data) const {
    if (data == nullptr) return nullptr;
    for (const auto& pool : ammo) {
        if (pool != nullptr && pool->data.get() == data) return pool.get();
    }
    return nullptr;
}

AmmoProfile* Inventory::FindAmmunition(const AmmoProfile* profile) const {
    for (const auto& pool : ammo) {
        if (pool.get() == profile && profile != nullptr) return pool.get();
    }
    return nullptr;
}

void Inventory::AddAmmunition(AmmoProfilePtr pool) {
    AmmoProfile* added = pool.get();
    ammo.push_back(std::move(pool));
    OnAmmunitionAdded(added);
}

void Inventory::AddAmmunition(AmmoProfilePtr pool, std::shared_ptr<AmmoProfileData> data) {
    if (pool != nullptr) pool->data = std::move(data);
    AddAmmunition(std::move(pool));
}

void Inventory::AddAmmunition(const std::string& ammoName, int amount) {
    AmmoProfile* pool = FindAmmunition(ammoName);
    if (pool != nullptr) {
        pool->amount += amount;
    } else {
        Engine::Log::Error("Can't find ammo profile with the name " + ammoName + ".");
    }
    // The hook also runs when no pool matched and then gets nullptr, so an override must check it.
    OnAmmunitionAdded(pool, amount);
}

void Inventory::AddAmmunition(const AmmoProfile* profile, int amount) {
    AmmoProfile* pool = FindAmmunition(profile);
    if (pool != nullptr) pool->amount += amount;
    OnAmmunitionAdded(pool, amount);
}

void Inventory::AddAmmunition(const AmmoProfileData* data, int amount) {
    AmmoProfile* pool = FindAmmunition(data);
    if (pool != nullptr) pool->amount += amount;
    OnAmmunitionAdded(pool, amount);
}

}  // namespace Quenra::Vexhold

#pragma once
// The local player's carried items and ammunition, on the weapon holder of the player's body: the items
// (children of the holder, one of them active; position = weapon index), the ammunition pools shared by
// the firearms, and index-based switching driven by the touch controls' weapon buttons. One physics step
// after the body starts it is filled with the roster slot's default weapons, the shop's weapon first.
//
// Every frame: items beyond maxSlots are dropped; an index past the last item wraps to 0 and a negative
// one to the last item (so a weapon button beyond the carried items selects the first); with two or more
// items a changed index switches. With one item index changes never switch anything.

#include <memory>
#include <string>
#include <vector>

#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Actor;
class CharacterManager;
class Item;

class Inventory : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("items", items);
        v("ammo", ammo);
        v("maxSlots", maxSlots);
        v("dropForce", dropForce);
        v("dropLocation", dropLocation);
    }

    // The item at `index` becomes the only active one; currentItemIndex = index.
    void Switch();
    void Switch(int index);
    // Logs "Can't find item with name of '<name>'" when no item has that name.
    void Switch(const std::string& itemName);

    Item* FindItem(const std::string& itemName) const;
    Item* FindItem(const Item* item) const;
    // nullptr when `index` is outside the list.
    Item* FindItem(int index) const;
    // -1 when absent.
    int GetItemIndex(const std::string& itemName) const;

    // A copy of `itemTemplate` under the inventory, appended and made the active item. nullptr (logged)
    // when the template is empty or its root carries no Item.
    Item* CreateAndAddItem(const std::shared_ptr<Engine::ObjectTemplate>& itemTemplate);
    void AddItem(Item* item);
    void RemoveItem(Item* item);
    // Adds a copy of `to` (made active), then drops `from` forward.
    Item* ReplaceItem(Item* from, const std::shared_ptr<Engine::ObjectTemplate>& to);
    bool IsFullSlots() const { return ItemCount() >= maxSlots; }

    AmmoProfile* FindAmmunition(const std::string& ammoName) const;
    AmmoProfile* FindAmmunition(const AmmoProfileData* data) const;
    AmmoProfile* FindAmmunition(const AmmoProfile* profile) const;
    void AddAmmunition(AmmoProfilePtr pool);
    void AddAmmunition(AmmoProfilePtr pool, std::shared_ptr<AmmoProfileData> data);
    // Logs "Can't find ammo profile with the name <name>." when no pool has that name.
    void AddAmmunition(const std::string& ammoName, int amount);
    void AddAmmunition(const AmmoProfile* pool, int amount);
    void AddAmmunition(const AmmoProfileData* data, int amount);
    void DropAllItems() {}
    void DropAllItemsWithRandomForce() {}

    // The touch hub's weapon buttons.
    void OnWeaponChanged(int weaponIndex);

    // The hub's actor, or nullptr without a hub.
    Actor* GetActor() const;
    CharacterManager* GetCharacterManager() const { return characterManager.Get(); }
    // Set by the player's movement controller when it is created.
    void SetCharacterManager(CharacterManager* value);
    int ItemCount() const { return static_cast<int>(items.size()); }
    const std::vector<Engine::Ref<Item>>& Items() const { return items; }
    const std::vector<AmmoProfilePtr>& Ammo() const { return ammo; }
    int MaxSlots() const { return maxSlots; }
    float DropForce() const { return dropForce; }
    Engine::Transform* DropLocation() const { return dropLocation.Get(); }
    int CurrentItemIndex() const { return currentItemIndex; }
    void SetCurrentItemIndex(int value) { currentItemIndex = value; }
    // The item at currentItemIndex, or nullptr.
    Item* CurrentItem() const { return FindItem(currentItemIndex); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Hooks, empty here.
    virtual void GetAlphaKeys() {}
    virtual void OnItemReplaced(Item* /*from*/, const std::shared_ptr<Engine::ObjectTemplate>& /*to*/) {}
    virtual void OnItemSwitch() {}
    virtual void OnItemAdded(Item* /*item*/) {}
    virtual void OnItemCreated(Item* /*item*/) {}
    virtual void OnItemRemoved(Item* /*item*/) {}
    virtual void OnAmmunitionAdded(AmmoProfile* /*pool*/) {}
    virtual void OnAmmunitionRemoved(AmmoProfile* /*pool*/) {}
    virtual void OnAmmunitionAdded(AmmoProfile* /*pool*/, int /*amount*/) {}

private:
    Engine::Routine DefaultItemsRoutine();

    // Authored.
    std::vector<Engine::Ref<Item>> items;         // carried items in slot order
    std::vector<AmmoProfilePtr> ammo;             // ammunition pools
    int maxSlots = 3;                             // items at positions >= maxSlots are dropped
    float dropForce = 1.0f;                       // strength of drops (velocity change, units per second)
    Engine::Ref<Engine::Transform> dropLocation;  // where dropped items reappear as pickups

    // Runtime.
    Engine::Ref<CharacterManager> characterManager;
    int prevIndex = 0;
    int currentItemIndex = 0;
    bool subscribedToHub = false;
};

}  // namespace Quenra::Vexhold

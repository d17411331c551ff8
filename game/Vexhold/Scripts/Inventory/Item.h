#pragma once
// The base of every carried object. A carried item is a child of the inventory's weapon holder; its
// concrete kind (a firearm or a throwable, both Weapons) calls Setup when it is created, which names it,
// gives it its drop replacement and looks up its neighbours. Dropping an item removes it from the
// inventory and leaves its world pickup (Replacement) behind, or destroys it when it has none.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Actor;
class CharacterManager;
class FPSMotion;
class Firearm;
class Inventory;
class ItemInput;
class Projectile;
class Throwable;

class Item : public Engine::Component {
public:
    ~Item() override = 0;

    // Stores the name, the pickup template left when the item is dropped and the throwable, then looks up
    // the item's input flags and weapon motion (on the item), its hub, inventory and body (among its
    // ancestors) and its animator (among its descendants).
    void Setup(std::string itemName, std::shared_ptr<Engine::ObjectTemplate> pickupable,
               Throwable* throwable);
    // Drops the item (see Item.cpp): the fields of view reset, the item leaves the inventory, its pickup is
    // created at the inventory's drop location and pushed by `force` and `torque` (instant velocity
    // changes), the pickup takes the attachments and magazine of `firearm` when given, and the item's
    // object is destroyed.
    void Drop(const Engine::Vector3& force, const Engine::Vector3& torque, Firearm* firearm);

    const std::string& Name() const { return name; }
    FPSMotion* GetMotion() const { return motion.Get(); }
    Firearm* GetFirearm() const { return firearm.Get(); }
    void SetFirearm(Firearm* value);
    Throwable* GetThrowable() const { return throwable.Get(); }
    std::vector<Engine::Ref<Projectile>>& Projectiles() { return projectiles; }
    Inventory* GetInventory() const { return inventory.Get(); }
    Engine::Animator* GetAnimator() const { return animator.Get(); }
    const std::shared_ptr<Engine::ObjectTemplate>& Replacement() const { return replacement; }
    Actor* GetActor() const { return actor.Get(); }
    CharacterManager* GetCharacterManager() const { return characterManager.Get(); }
    ItemInput* GetItemInput() const { return itemInput.Get(); }

    // Raised when the item has been dropped.
    Engine::Event<> onDropped;

protected:
    Item() = default;
    // Called by Drop just before onDropped; empty here.
    virtual void OnDropped() {}

private:
    // Runtime (Setup).
    std::string name;
    Engine::Ref<FPSMotion> motion;
    Engine::Ref<Firearm> firearm;
    Engine::Ref<Throwable> throwable;
    std::vector<Engine::Ref<Projectile>> projectiles;
    Engine::Ref<Inventory> inventory;
    Engine::Ref<Engine::Animator> animator;
    std::shared_ptr<Engine::ObjectTemplate> replacement;  // the Pickable template of a dropped item
    Engine::Ref<Actor> actor;
    Engine::Ref<CharacterManager> characterManager;
    Engine::Ref<ItemInput> itemInput;
};

}  // namespace Quenra::Vexhold

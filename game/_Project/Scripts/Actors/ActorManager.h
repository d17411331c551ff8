#pragma once
// One roster slot of a map scene. The round controller binds it to a roster member and a panel index
// (AssignMember) when it is created; the slot spawns its body from the body template at a spawn point of
// its team before its first frame (spawnOnCreate) and replaces it at every respawn. It counts the slot's
// kills and deaths over the whole match and reports its body's health to its side's team panel.
//
// Scene contract: ten slots under the round controller in roster order (slots 0-4 team id 0, slot 0 the
// player's; slots 5-9 team id 1); a slot has no children other than an optional in-scene body template,
// since its start deactivates every direct child. The body template must be inactive (so the steps of
// Spwan run before the body's components are created) and carry Actor and a health component.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Matchmaking {
class MatchMemberInfo;
}

namespace Quenra::Vexhold {

class Actor;
class SpawnManager;

class ActorManager : public Engine::Component {
public:
    using Templates = std::vector<std::shared_ptr<Engine::ObjectTemplate>>;

    template <class V>
    void Fields(V& v) {
        v("respawnable", respawnable);
        v("spawnOnCreate", spawnOnCreate);
        v("actorTemplate", actorTemplate);
        v("teamID", teamID);
        v("defaultItems", defaultItems);
        v("defaultItemsSelected", defaultItemsSelected);
        v("randomizeName", randomizeName);
        v("randomNames", randomNames);
    }

    // Binds the roster member (which outlives the scene) and the panel index within its side (0..4).
    void AssignMember(std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo> member, int index);
    // Spawns a new body at a spawn point of the slot's team, as an inactive child of the slot, wires its
    // health to the team panel, names it, then activates it. The body sets itself as the slot's current
    // body before its first frame. nullptr (logged) without a template or spawn manager.
    Actor* Spwan();
    // Destroys the current body's object, when there is one, then spawns a new body.
    void Respwan();
    void SpwanActor() { Spwan(); }
    // Credits a kill to the slot's member: Kill + 1, the kill sound for the player, KillAdded(body).
    void AddKill();
    void AddDeath();
    // The spawned body's damage listener: the team panel shows its health fraction.
    void OnDamageDealed(Actor* attacker);

    // The weapons the player's inventory is filled with. The first read while the slot's body is the local
    // player's puts the shop's selected weapon at the head of the list, once per slot.
    const Templates& DefaultItems();

    Actor* GetActor() const { return actor.Get(); }
    void SetActor(Actor* body);
    Morvent::Matchmaking::MatchMemberInfo* Member() const { return member.get(); }
    const std::string& ActorName() const { return actorName; }
    SpawnManager* SpwanManager() const { return spwanManager.Get(); }
    // The current body exists and is the local player's.
    bool IsLocallyMine() const;
    bool Respawnable() const { return respawnable; }
    int TeamID() const { return teamID; }
    int Index() const { return index; }
    // Kills confirmed by the slot's bodies (ConfirmKill) and deaths booked for them, in this match.
    int Kills() const { return kills; }
    int Deaths() const { return deaths; }
    void AddSlotKill() { ++kills; }
    void AddSlotDeath() { ++deaths; }

protected:
    void OnFirstFrame() override;

private:
    // Authored.
    bool respawnable = false;    // deaths of humanoid bodies are booked only for respawnable slots
    bool spawnOnCreate = false;  // the slot spawns its first body before its first frame
    std::shared_ptr<Engine::ObjectTemplate> actorTemplate;  // empty: the first Actor below the slot
    int teamID = 0;                                         // 0 or 1
    Templates defaultItems;                                 // Weapon templates for the player's inventory
    bool defaultItemsSelected = false;     // the shop's weapon has been put at the head of defaultItems
    bool randomizeName = false;            // the body takes the member's name
    std::vector<std::string> randomNames;  // not read

    // Runtime.
    Engine::Ref<Actor> actor;          // the body now spawned
    Engine::Ref<Actor> sceneTemplate;  // the in-scene body template when actorTemplate is empty
    int kills = 0;
    int deaths = 0;
    std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo> member;  // shared with the match roster
    int index = 0;
    std::string actorName;
    Engine::Ref<SpawnManager> spwanManager;
};

}  // namespace Quenra::Vexhold

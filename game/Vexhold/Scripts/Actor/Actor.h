#pragma once
// The component on every spawned body, the player's and the bots'. It knows its roster slot, its health,
// its inventory and its team id; it credits fragments, experience and money to the slot's roster member,
// applies the perk cards that act on a body's health and income, confirms kills and deaths and raises the
// bus events other parts count. Registered in Objects<Actor> while enabled.
//
// Life of a body: spawned inactive by its slot, activated (creation: talent, listeners, PlayerSpawned),
// started (slot's current body, kill callback, health card; floating bar one frame later), alive, dead
// (the body stays in the scene), destroyed by the next respawn of its slot. Every effect a body holds
// (routines, health, factors) ends with it.
//
// Team ids: 0 is the player's side (EMatchMemberTeam::Team1), 1 the opponents (Team2). A body is the local
// player's when its CharacterManager holds a movement controller; bots carry no CharacterManager.

#include <functional>
#include <string>

#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "Vexhold/Scripts/Core/InterfaceRef.h"
#include "Vexhold/Scripts/Health/IDamageable.h"
#include "Vexhold/Scripts/Health/IDamageableGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Morvent::Cards {
struct CardConfig;
}
namespace Morvent::Matchmaking {
class MatchMemberInfo;
}
namespace Morvent::AI {
class AIActor;
}
namespace Morvent::UI {
class HealthHUD;
}

namespace Quenra::Vexhold {

class ActorManager;
class CharacterManager;
class HealthSystem;
class Inventory;

class Actor : public Engine::Component {
public:
    // Called by weapons for a kill they confirm: the victim's body and the part that was hit (may be null).
    using KillCallback = std::function<void(Actor* victim, IDamageableGroup* part)>;

    template <class V>
    void Fields(V& v) {
        v("healthBarPivot", healthBarPivot);
        v("actorName", actorName);
        v("healVFX", healVFX);
        v("pivot", pivot);
    }

    // The slot above the body.
    ActorManager* GetActorManager() const { return actorManager.Get(); }
    // Set on the player's body only.
    CharacterManager* GetCharacterManager() const { return characterManager.Get(); }
    // Set by the player's hub when it is created, or later; it is looked up at creation too.
    void SetCharacterManager(CharacterManager* value);
    IDamageable* GetHealthSystem() const { return healthSystem.Get(); }
    Inventory* GetInventory() const { return inventory.Get(); }
    const KillCallback& OnKill() const { return onKill; }
    void SetOnKill(KillCallback value) { onKill = std::move(value); }
    const std::string& ActorName() const { return actorName; }
    void SetActorName(std::string value) { actorName = std::move(value); }
    Engine::Transform* HealthBarPivot() const { return healthBarPivot.Get(); }
    Morvent::UI::HealthHUD* Hud() const { return hud.Get(); }

    // The local-player test: a CharacterManager holding a movement controller.
    bool IsLocallyMine() const;
    // The bot controller, looked up again whenever none is stored (so on the player's body every read
    // searches again).
    Morvent::AI::AIActor* AI();
    int TeamID() const { return teamID; }
    Morvent::Matchmaking::EMatchMemberTeam Team() const;
    // The bot controller's view point when the body has one, else the body's own transform.
    Engine::Transform* ViewPoint();
    bool IsDead() const;
    Engine::Transform* Pivot() const { return pivot.Get(); }
    // The slot's roster member, or nullptr when the body has no bound slot.
    Morvent::Matchmaking::MatchMemberInfo* Member() const;
    // The slot's member is the player.
    bool IsPlayerMember() const;

    // Kill credit of the killer's body (through OnKill): slot kills and AddKill, then for the local player
    // the kill feed and the large hit marker.
    void ConfirmKill(Actor* victim, IDamageableGroup* part);
    // Death booking of a humanoid body in a respawnable slot: counters, ActorDeath (and EnemyKilled for
    // team 1), the floating bar goes, the player's death sound.
    void ConfirmDeath();

    // Income (see Actor.cpp): fragments per damage point and per kill, with the Investments card of the
    // body's side and the player's fragments talent; kill and pickup money with the Money card (kills only)
    // and the player's money talent, rounded half to even.
    void AddFragmentsForDamage(float damage);
    void AddFragmentsForKill();
    void AddFragments(float value);
    void AddMoney(int value, bool isKill);
    // Heals the body by card value x damage dealt while its side holds Vampirism.
    void TryApplyVampirism(float dealedDamage);

    // Health listeners.
    void OnDamageDealed(Actor* attacker);
    void OnHeal(bool isRegeneration);
    // The floating bar, when there is one, shows health / maximum health.
    void UpdateHealth();
    // Endurance, Regeneration and FreeFragments for the bodies of the card's side.
    void OnCardActivated(Morvent::Matchmaking::EMatchMemberTeam team, const Morvent::Cards::CardConfig* card);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Routine BodyStartRoutine();
    Engine::Routine RegenerationRoutine(float value, float interval);
    Engine::Routine FreeFragmentsRoutine(float value, float interval);
    HealthSystem* HealthComponent() const;
    // True when the body's side holds a card of `type`; `card` receives it.
    bool IsCardActive(int type, const Morvent::Cards::CardConfig*& card) const;
    void DestroyHud();

    // Authored.
    Engine::Ref<Engine::Transform> healthBarPivot;  // followed by the floating bar of a non-player body
    std::string actorName;                          // kill feed and health card; the slot may replace it
    Engine::Ref<Engine::ParticleSystem> healVFX;    // plays on every heal but regeneration
    Engine::Ref<Engine::Transform> pivot;

    // Runtime.
    Engine::Ref<ActorManager> actorManager;
    Engine::Ref<CharacterManager> characterManager;
    InterfaceRef<IDamageable> healthSystem;
    KillCallback onKill;
    Engine::Ref<Inventory> inventory;
    Engine::Ref<Morvent::AI::AIActor> ai;
    int teamID = 0;
    Engine::Ref<Morvent::UI::HealthHUD> hud;
};

}  // namespace Quenra::Vexhold

/*
 * Ties one combat body, player or bot, to its health, team slot, match member, cards, talents and
 * HUD. Creation finds the related components and subscribes to health and card events; the first
 * frame starts a routine that registers the body with its slot and, a frame later, gives bodies
 * that are not local a health bar. From then on damage and heals refresh that bar, while kills,
 * deaths and damage feed the counters and income of the slot and the match member. Many references
 * may be empty, so the paths test what they use and skip only that part.
 */
#include "Vexhold/Scripts/Actor/Actor.h"

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/UI/HealthHUD.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/UI/HealthDisplay.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/UI/KillFeed.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::Actor)

namespace Quenra::Vexhold {

using Morvent::EventBus;
using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Talents::ETalentType;

// ---- Properties -----------------------------------------------------------------------------------

void Actor::SetCharacterManager(CharacterManager* value) {
    characterManager = Engine::Ref<CharacterManager>(value);
}

// True only when a character manager is present and has a character assigned, so the answer can
// change during the body's life.
bool Actor::IsLocallyMine() const {
    const CharacterManager* hub = characterManager.Get();
    return hub != nullptr && hub->character.Get() != nullptr;
}

Morvent::AI::AIActor* Actor::AI() {
    // The lookup is kept once it succeeds. While nothing is found it repeats on each call, so a
    // component added later is still picked up.
    if (ai.Get() == nullptr)
        ai = Engine::Ref<Morvent::AI::AIActor>(Owner()->GetComponent<Morvent::AI::AIActor>());
    return ai.Get();
}

EMatchMemberTeam Actor::Team() const {
    // Id 0 is Team1 and every other id counts as Team2.
    return teamID == 0 ? EMatchMemberTeam::Team1 : EMatchMemberTeam::Team2;
}

Engine::Transform* Actor::ViewPoint() {
    Morvent::AI::AIActor* bot = AI();
    if (bot != nullptr && bot->ViewPoint() != nullptr) return bot->ViewPoint();
    return GetTransform();
}

bool Actor::IsDead() const {
    const IDamageable* health = healthSystem.Get();
    // A body without a health component never counts as dead.
    return health != nullptr && health->IsDead();
}

Morvent::Matchmaking::MatchMemberInfo* Actor::Member() const {
    const ActorManager* slot = actorManager.Get();
    return slot != nullptr ? slot->Member() : nullptr;
}

bool Actor::IsPlayerMember() const {
    const Morvent::Matchmaking::MatchMemberInfo* member = Member();
    return member != nullptr && member->IsPlayer;
}

HealthSystem* Actor::HealthComponent() const {
    // Null when the damageable found on the body is some other implementation, so callers that
    // need to heal or change the maximum must test the result.
    return dynamic_cast<HealthSystem*>(healthSystem.Get());
}

bool Actor::IsCardActive(int type, const CardConfig*& card) const {
    card = nullptr;
    // The second test guarantees that true comes with a usable card, which lets callers read its
    // value without a check of their own.
    return Global::CardsManager().IsCardActive(Team(), static_cast<ECardType>(type), card) && card != nullptr;
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void Actor::OnCreate() {
    Engine::SceneObject* body = Owner();
    actorManager = Engine::Ref<ActorManager>(body->GetComponentInParent<ActorManager>());
    inventory = Engine::Ref<Inventory>(ExtensionMethods::SearchFor<Inventory>(body));
    characterManager = Engine::Ref<CharacterManager>(body->GetComponent<CharacterManager>());
    healthSystem = InterfaceRef<IDamageable>(body->GetComponent<IDamageable>());

    HealthSystem* health = HealthComponent();
    if (health != nullptr) {
        health->OnDamageReceived.Add(this, &Actor::OnDamageDealed);
        health->OnHealed.Add(this, &Actor::OnHeal);
    }
    // The team is copied from the slot here, before the card listener is added, because card
    // events are filtered by it. Without a slot the id keeps its earlier value.
    if (const ActorManager* slot = actorManager.Get()) teamID = slot->TeamID();
    // Every body, the bots of both sides included, before the health takes its start value as maximum.
    if (health != nullptr) {
        health->SetHealth(health->Health() + Global::TalentsManager().GetTotalValue(ETalentType::Health));
    }
    EventBus::CardActivated.AddListener(this, &Actor::OnCardActivated);
    // Raised last, so listeners find the player's body with its references, team and talent health
    // already set.
    if (IsPlayerMember()) EventBus::PlayerSpawned.Invoke();
}

void Actor::OnEnable() {
    Morvent::Objects<Actor>::Add(this);
}

void Actor::OnDisable() {
    Morvent::Objects<Actor>::Remove(this);
    DestroyHud();
}

void Actor::OnDestroy() {
    DestroyHud();
    // The event is shared by all bodies and outlives this one, so the listener added at creation
    // has to be taken off here.
    EventBus::CardActivated.RemoveListener(this, &Actor::OnCardActivated);
}

void Actor::OnFirstFrame() {
    Engine::StartRoutine(this, BodyStartRoutine());
}

Engine::Routine Actor::BodyStartRoutine() {
    // The callback holds a plain pointer to this body, so it must not be called once the body is
    // destroyed.
    onKill = [this](Actor* victim, IDamageableGroup* part) { ConfirmKill(victim, part); };
    if (ActorManager* slot = actorManager.Get()) slot->SetActor(this);
    if (UIManager* hudObject = UIManager::Instance(); hudObject != nullptr && IsLocallyMine()) {
        const IDamageable* health = healthSystem.Get();
        if (HealthDisplay* card = hudObject->GetHealthDisplay(); card != nullptr && health != nullptr) {
            card->UpdateCard(health->GetHealth(), health->MaxHealth(), actorName, false);
        }
    }
    co_await Engine::Wait::NextFrame();
    // Asked again after the wait, so a character assigned during that frame still counts and the
    // local player gets no bar over the body.
    if (!IsLocallyMine()) {
        const Morvent::GeneralParameters* general = Global::GeneralParameters();
        const Morvent::UI::UIController* screens = Morvent::UI::UIController::Instance();
        const bool hasLayer = screens != nullptr && screens->HUDLayer() != nullptr;
        std::shared_ptr<Engine::ObjectTemplate> barTemplate =
            hasLayer && general != nullptr ? general->HealthHUDTemplate() : nullptr;
        if (barTemplate != nullptr) {
            Engine::SceneObject* layer = screens->HUDLayer()->Owner();
            hud = Engine::Ref<Morvent::UI::HealthHUD>(
                Engine::Instantiate<Morvent::UI::HealthHUD>(barTemplate, layer));
            if (Morvent::UI::HealthHUD* bar = hud.Get()) {
                const Morvent::Matchmaking::MatchMemberInfo* member = Member();
                const ActorManager* slot = actorManager.Get();
                // The match member's team and the slot's name take precedence; the body's own
                // values serve only when those are absent.
                bar->Init(member != nullptr ? member->Team : Team(), healthBarPivot.Get(),
                          slot != nullptr ? slot->ActorName() : actorName);
                // The bar starts full whatever the current health is; the next damage or heal
                // replaces this with the real ratio.
                bar->SetValue(1.0f);
            }
        }
    }
}

void Actor::OnFrame() {
    UIManager* hudObject = UIManager::Instance();
    // Bodies without a character manager leave the shared health card alone, otherwise they would
    // overwrite the player's numbers each frame.
    if (hudObject == nullptr || characterManager.Get() == nullptr) return;
    HealthDisplay* card = hudObject->GetHealthDisplay();
    const IDamageable* health = healthSystem.Get();
    if (card != nullptr && health != nullptr) {
        card->UpdateCard(health->GetHealth(), health->MaxHealth(), actorName, true);
    }
}

// Death, disabling and destruction all come here, so it may run several times for one body;
// without a bar it does nothing.
void Actor::DestroyHud() {
    if (Morvent::UI::HealthHUD* bar = hud.Get()) {
        if (Engine::World* world = Engine::World::Current()) world->Destroy(bar->Owner());
    }
}

// ---- Kills and deaths -----------------------------------------------------------------------------

void Actor::ConfirmKill(Actor* victim, IDamageableGroup* part) {
    // The slot's counters apply to every killer, bots included; the feed and hit marker below are
    // only for the local player. Income is not paid here but through AddFragmentsForKill.
    if (ActorManager* slot = actorManager.Get()) {
        slot->AddSlotKill();
        slot->AddKill();
    }
    UIManager* hudObject = UIManager::Instance();
    if (!IsLocallyMine() || hudObject == nullptr) return;
    if (KillFeed* feed = hudObject->GetKillFeed()) {
        // A kill without a known body part is shown as an ordinary one, and a missing victim gets
        // an empty name.
        const bool headshot = part != nullptr && part->GetBone() == Engine::HumanBone::Head;
        feed->Show(this, victim != nullptr ? victim->ActorName() : std::string(), headshot);
    }
    if (Hitmarker* marker = hudObject->GetHitmarker()) marker->Enable(true, true, marker->maxSize);
}

// Has no guard against repetition, so it must be called once per death: every call counts another
// one. The counters are raised before the event, so listeners read totals that include this death.
void Actor::ConfirmDeath() {
    if (ActorManager* slot = actorManager.Get()) slot->AddSlotDeath();
    Morvent::Matchmaking::MatchMemberInfo* member = Member();
    if (member != nullptr) ++member->Death;
    EventBus::ActorDeath.Invoke(this);
    // Looks only at the side of the body that died, so a death with no killer raises it too.
    if (teamID == 1) EventBus::EnemyKilled.Invoke();
    DestroyHud();
    if (member != nullptr && member->IsPlayer) {
        if (const Morvent::GeneralParameters* general = Global::GeneralParameters())
            general->PlayerDeathSound().Play();
    }
}

// ---- Income ---------------------------------------------------------------------------------------

void Actor::AddFragmentsForDamage(float damage) {
    const Morvent::Cards::CardsParameters* cards = Global::CardsParameters();
    if (cards == nullptr) return;
    // At 0.5 fragments per point, 40 damage gives 20 before the card and talent factors.
    AddFragments(cards->FragmentsPerDamage() * damage);
}

// Pays fragments, experience and money independently: a missing parameter asset cancels only its
// own reward. Experience is added as authored, while the other two pass through card and talent
// factors.
void Actor::AddFragmentsForKill() {
    if (const Morvent::Cards::CardsParameters* cards = Global::CardsParameters()) {
        AddFragments(cards->FragmentsPerKill());
    }
    if (Morvent::Matchmaking::MatchMemberInfo* member = Member()) {
        if (const Morvent::Ranks::RanksParameters* ranks = Global::RanksParameters()) {
            member->Exp += ranks->ExpForKill();
        }
    }
    if (const Morvent::Matchmaking::MatchmakingParameters* match = Global::MatchmakingParameters()) {
        AddMoney(match->MoneyRewardForKill(), true);
    }
}

void Actor::AddFragments(float value) {
    Morvent::Matchmaking::MatchMemberInfo* member = Member();
    if (member == nullptr) return;
    const CardConfig* card = nullptr;
    // The card helps every member of the team, but the talent bonus is the player's alone. For a
    // player, 10 fragments with a card value of 2 and a talent total of 0.25 become 10 * 2 * 1.25
    // = 25.
    if (IsCardActive(static_cast<int>(ECardType::Investments), card)) value *= card->Value();
    if (member->IsPlayer) {
        value *= 1.0f + Global::TalentsManager().GetTotalValue(ETalentType::FragmentsReward);
    }
    member->AddFragments(value);
}

void Actor::AddMoney(int value, bool isKill) {
    Morvent::Matchmaking::MatchMemberInfo* member = Member();
    if (member == nullptr) return;
    float money = static_cast<float>(value);
    const CardConfig* card = nullptr;
    // The card multiplies kill rewards only; the talent bonus below applies to any income of the
    // player.
    if (isKill && IsCardActive(static_cast<int>(ECardType::Money), card)) money *= card->Value();
    if (member->IsPlayer) money *= 1.0f + Global::TalentsManager().GetTotalValue(ETalentType::MoneyReward);
    // Rounded once, after all factors: 25 * 1.5 * 1.1 is 41.25 and pays 41, whereas rounding after
    // the card would give 38 * 1.1 and pay 42.
    member->AddMoney(Engine::Mathf::RoundToInt(money));
}

void Actor::TryApplyVampirism(float dealedDamage) {
    const CardConfig* card = nullptr;
    if (!IsCardActive(static_cast<int>(ECardType::Vampirism), card)) return;
    // A card value of 0.2 turns 30 damage dealt into 6 health.
    if (HealthSystem* health = HealthComponent()) health->Heal(card->Value() * dealedDamage, false);
}

// ---- Health reactions -----------------------------------------------------------------------------

void Actor::OnDamageDealed(Actor* attacker) {
    UpdateHealth();
    if (IsPlayerMember()) EventBus::PlayerDamageReceived.Invoke(this, attacker);
}

void Actor::OnHeal(bool isRegeneration) {
    UpdateHealth();
    // Regeneration heals in small repeated steps, so the effect is kept for other heals and does
    // not replay at each step.
    if (!isRegeneration) {
        if (Engine::ParticleSystem* effect = healVFX.Get()) effect->Play();
    }
}

void Actor::UpdateHealth() {
    Morvent::UI::HealthHUD* bar = hud.Get();
    const IDamageable* health = healthSystem.Get();
    if (bar == nullptr || health == nullptr) return;
    // 50 of 200 shows as 0.25. A maximum of zero shows an empty bar and avoids the division.
    bar->SetValue(health->MaxHealth() > 0.0f ? health->GetHealth() / health->MaxHealth() : 0.0f);
}

// ---- Cards ----------------------------------------------------------------------------------------

void Actor::OnCardActivated(EMatchMemberTeam team, const CardConfig* card) {
    if (card == nullptr || !Owner()->IsActiveInTree()) return;
    // The event reaches every body of both sides, so each one picks out the cards of its own team.
    if (static_cast<int>(team) != teamID) return;
    switch (card->Type()) {
        case ECardType::Endurance:
            if (HealthSystem* health = HealthComponent()) {
                // The maximum is raised first, then the body is filled to the new value: 100 with
                // a card value of 1.5 becomes 150 of 150. A further activation builds on that and
                // gives 225.
                health->SetMaxHealth(health->MaxHealth() * card->Value());
                health->SetHealth(health->MaxHealth());
            }
            break;
        case ECardType::Regeneration:
            // The card's duration serves as the pause between heals, not as a total length: value
            // 10 and duration 5 heal 10 every 5 seconds until death. Each activation starts its
            // own loop.
            Engine::StartRoutine(this, RegenerationRoutine(card->Value(), card->Duration()));
            break;
        case ECardType::FreeFragments:
            Engine::StartRoutine(this, FreeFragmentsRoutine(card->Value(), card->Duration()));
            break;
        default:
            break;
    }
}

// The dead test comes before each wait, so a body that dies during a wait still gets that interval's
// effect once.
Engine::Routine Actor::RegenerationRoutine(float value, float interval) {
    while (!IsDead()) {
        co_await Engine::Wait::Seconds(interval);
        if (HealthSystem* health = HealthComponent()) health->Heal(value, true);
    }
}

Engine::Routine Actor::FreeFragmentsRoutine(float value, float interval) {
    while (!IsDead()) {
        co_await Engine::Wait::Seconds(interval);
        // Goes through the usual factors at each payment, so an investment card activated later
        // also raises the following ones.
        AddFragments(value);
    }
}

}  // namespace Quenra::Vexhold

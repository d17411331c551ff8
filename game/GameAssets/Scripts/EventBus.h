#pragma once
// The process-wide notifications of the game: 42 typed events that live for the whole process and are
// never replaced or cleared. Anyone may raise or subscribe; the bus keeps and calls subscribers and
// nothing else. What a raiser does first and what a listener does on receipt belong to them.
//
// Rules (those of Engine::Event):
// - A raise calls the subscribers in force when it starts, in subscription order, synchronously. One added
//   during a raise runs from the next raise; one removed during it still runs in that raise, unless its
//   object has been destroyed (a destroyed component never runs).
// - A subscription is (object, operation): RemoveListener(this, &T::OnX) removes every subscription of
//   that pair; a handler added twice runs twice per raise. A lambda is removed by the token AddListener
//   returned. An empty handler is ignored.
// - Raises may nest; each uses its own snapshot. Main thread only; nothing is locked.
// - Components subscribe when created or enabled and unsubscribe when disabled or destroyed; plain
//   services subscribe once at start-up and never unsubscribe.
//
//   EventBus::RoundEnded.AddListener(this, &LevelHud::OnRoundEnded);
//   EventBus::RoundEnded.Invoke(true);
//
// The events marked "never raised" have no raiser and no subscriber; they are declared for completeness.

#include <functional>
#include <memory>
#include <utility>

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Event.h"

namespace Engine {
class Sprite;
}
namespace Morvent::UI {
class ScreenUI;
}
namespace Morvent::Cards {
struct CardConfig;
}
namespace Quenra::Vexhold {
class Actor;
}

namespace Morvent {

// One bus event: Engine::Event with the bus's own names for adding and removing subscribers.
template <class... Args>
class BusEvent : public Engine::Event<Args...> {
public:
    using Base = Engine::Event<Args...>;
    using typename Base::Token;

    template <class T>
    void AddListener(T* object, void (T::*operation)(Args...)) {
        Base::Add(object, operation);
    }
    template <class T>
    void RemoveListener(T* object, void (T::*operation)(Args...)) {
        Base::Remove(object, operation);
    }
    // A free handler; `owner` (optional) silences it once that object is destroyed.
    Token AddListener(std::function<void(Args...)> handler, const Engine::EngineObject* owner = nullptr) {
        return Base::Add(std::move(handler), owner);
    }
    void RemoveListener(Token token) { Base::Remove(token); }
};

// A picture argument (avatars, weapon icons).
using Picture = std::shared_ptr<Engine::Sprite>;

class EventBus {
public:
    EventBus() = delete;

    // 1. The entry component, once the first loading screen has been shown; GameController listens once.
    static inline BusEvent<> GameInitialized;
    // 2-4. Never raised.
    static inline BusEvent<> LevelStarted;
    static inline BusEvent<> LevelCompleted;
    static inline BusEvent<> LevelFailed;
    // 5. Match start, after the map launch was requested.
    static inline BusEvent<> MatchStarted;
    // 6. The gameplay screen when the player quits a match.
    static inline BusEvent<> MatchLeaved;
    // 7. The round controller once the round result screen has hidden.
    static inline BusEvent<> RoundCleared;
    // 8. The card choice when its results view closes; bots move only from here on.
    static inline BusEvent<> RoundStarted;
    // 9. The round controller when the round result screen has appeared; true when team 1 won the round.
    static inline BusEvent<bool> RoundEnded;
    // 10. Match end; true when team 1 won the match.
    static inline BusEvent<bool> MatchEnded;
    // 11. Every change of a currency balance: the currency whose balance changed.
    static inline BusEvent<Economy::ECurrencyType> CurrencyAmountChanged;
    // 12-15. A screen starts showing, has shown, starts hiding, has hidden.
    static inline BusEvent<UI::ScreenUI*> ScreenShow;
    static inline BusEvent<UI::ScreenUI*> ScreenShown;
    static inline BusEvent<UI::ScreenUI*> ScreenHide;
    static inline BusEvent<UI::ScreenUI*> ScreenHidden;
    // 16-21. Never raised.
    static inline BusEvent<int, Picture, int, int> InitWeapon;
    static inline BusEvent<int, int, int> UpdateWeaponBullets;
    static inline BusEvent<int> ChooseWeapon;
    static inline BusEvent<float, float, float, float> UpdatePlayerBar;
    static inline BusEvent<int> SelectWeapon;
    static inline BusEvent<int> UpdateLevelTimer;
    // 22. The death confirmation of a team-2 body.
    static inline BusEvent<> EnemyKilled;
    // 23. Never raised.
    static inline BusEvent<> PlayerDead;
    // 24-25. Weapon motion, every frame the weapon is aimed / not aimed (and when it is disabled).
    static inline BusEvent<> WeaponSightActivated;
    static inline BusEvent<> WeaponSightDeactivated;
    // 26. The death confirmation of a body: the dead body.
    static inline BusEvent<Quenra::Vexhold::Actor*> ActorDeath;
    // 27. The player's body when it takes damage: victim, attacker.
    static inline BusEvent<Quenra::Vexhold::Actor*, Quenra::Vexhold::Actor*> PlayerDamageReceived;
    // 28. The player's body when it is created.
    static inline BusEvent<> PlayerSpawned;
    // 29. A roster slot when a kill is credited to it: the killer's body.
    static inline BusEvent<Quenra::Vexhold::Actor*> KillAdded;
    // 30. The round controller, once per match member when a map starts: team, slot within the team,
    // avatar, whether it is the player.
    static inline BusEvent<Matchmaking::EMatchMemberTeam, int, Picture, bool> InitTeamPanel;
    // 31. A roster slot when its body spawns (1) and takes damage: team, slot within the team, health
    // fraction 0..1.
    static inline BusEvent<Matchmaking::EMatchMemberTeam, int, float> UpdateTeamPanel;
    // 32. The round controller when a map starts (0, 0) and after each round: team 1 and team 2 score.
    static inline BusEvent<int, int> UpdateScorePanel;
    // 33-34. The rank service when the player's name / avatar is set.
    static inline BusEvent<> PlayerNameChanged;
    static inline BusEvent<> PlayerAvatarChanged;
    // 35. Never raised.
    static inline BusEvent<> EndChooseCardTimer;
    // 36. The card service, once per card when a team's round cards are applied.
    static inline BusEvent<Matchmaking::EMatchMemberTeam, const Cards::CardConfig*> CardActivated;
    // 37. The card service, once per card when the round's cards are cleared.
    static inline BusEvent<Matchmaking::EMatchMemberTeam, const Cards::CardConfig*> CardDeactivated;
    // 38. The card service when team 1's round cards are stored, before their CardActivated events.
    static inline BusEvent<> Team1CardsActivated;
    // 39. The card choice when its results view opens.
    static inline BusEvent<> AllCardsActivated;
    // 40. The card service when a card is unlocked.
    static inline BusEvent<> CardUnlocked;
    // 41. The talent service when a talent node is bought.
    static inline BusEvent<> TalentPurchased;
    // 42. The weapons shop when a weapon is bought.
    static inline BusEvent<> WeaponPurchased;
};

}  // namespace Morvent

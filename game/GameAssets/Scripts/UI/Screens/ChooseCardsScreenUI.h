#pragma once
// The card choice before every round. The player's side is offered one shared set of cards; during a
// countdown the player taps cards to put one fragment on each, while the four bot teammates put single
// fragments on cards at random moments. A card whose stars reach its shards is bought. When the time is
// up the bought cards become team 1's active cards, the opponents buy theirs, and a results view shows
// both sides' purchases; 3 s later the screen hides and raises RoundStarted, which starts the round.
//
// Timeline (game time):
//   created   offer laid out under cardsGroup (the first round of the first match offers firstTryCards
//             and shows the hint), member rows filled, the pause screen hidden
//   shown     taps accepted from here (the screen takes touches once its show animation has ended)
//   +0.3 s    countdown of chooseDuration s: bar 1 -> 0, bot picks at n random times in
//             [1.0, chooseDuration - 3.0] (n from the bots' whole fragments S: see BotPickCount)
//   time up   bar 0 and off, no card takes taps; 0.5 s later the completed cards are used for team 1,
//             the opponents buy theirs, the completed cards fly to the result places, AllCardsActivated
//   +3.0 s    (on the boot scene's routine host) hide; once hidden RoundStarted
//
// The screen covers the gameplay screen's pause button, so it carries its own in the same corner, above
// both views: a tap opens the gameplay screen's pause screen over the choice (which runs on beneath it),
// and its quit leaves the match by the gameplay screen's leave path. Leaving the match destroys this
// screen at once: the countdown, the fragment and card flights stop with it, the delayed hide is stopped
// on the routine host, and RoundStarted never happens. Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardContentUI.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ChooseCardMemberContentUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Morvent::UI::Screens {

class ChooseCardsScreenUI : public ScreenUI {
public:
    static constexpr float kLeadInSeconds = 0.3f;
    static constexpr float kLockSeconds = 0.5f;
    static constexpr float kCloseDelaySeconds = 3.0f;
    static constexpr float kFirstPickSeconds = 1.0f;
    static constexpr float kLastPickMarginSeconds = 3.0f;  // before the end of the countdown
    static constexpr float kMostShardsChance = 0.35f;
    static constexpr float kFragmentJumpHeight = 5.0f;
    static constexpr float kFragmentFlightSeconds = 0.5f;
    static constexpr float kCardFlightDelaySeconds = 0.15f;
    static constexpr float kCardFlightSeconds = 0.8f;
    static constexpr float kCardQuarterTurnSeconds = 0.125f;

    // The number of bot picks for S whole fragments held by the bots: a uniform integer in
    // [min(max(S / 3, 2), S), upper) with upper 1 for S = 0, 2 for S = 1 or 2, S otherwise; the lower
    // bound when that range is empty (0, 1, 2, 2 for S = 0 to 3).
    static int BotPickCount(int wholeFragments);

    void Show(ScreenParametersPtr parameters) override;
    void OnScreenShown() override;

    // The offered widgets in offer order with the stars placed on each.
    const std::vector<std::pair<Engine::Ref<Cards::CardContentUI>, int>>& Cards() const { return cards; }
    // The completed widgets once the time is up, in offer order.
    const std::vector<Engine::Ref<Cards::CardContentUI>>& Team1Cards() const { return team1Cards; }
    const std::vector<Engine::Ref<ChooseCardMemberContentUI>>& Members() const { return members; }
    float ChooseDuration() const { return chooseDuration; }
    Engine::Slider* Timer() const { return timer.Get(); }
    Engine::SceneObject* ChooseState() const { return chooseState.Get(); }
    Engine::SceneObject* ResultState() const { return resultState.Get(); }
    Engine::SceneObject* TutorialGroup() const { return tutorialGroup.Get(); }
    Engine::RectTransform* Team1CardsGroup() const { return team1CardsGroup.Get(); }
    Engine::RectTransform* Team2CardsGroup() const { return team2CardsGroup.Get(); }
    Engine::HorizontalLayoutGroup* CardsGroup() const { return cardsGroup.Get(); }
    ButtonUI* PauseButton() const { return pauseButton.Get(); }

    template <class V>
    void Fields(V& v) {
        v("cardContentTemplate", cardContentTemplate);
        v("noCardContentTemplate", noCardContentTemplate);
        v("cardsGroup", cardsGroup);
        v("timer", timer);
        v("chooseDuration", chooseDuration);
        v("members", members);
        v("chooseState", chooseState);
        v("resultState", resultState);
        v("team1CardsGroup", team1CardsGroup);
        v("team2CardsGroup", team2CardsGroup);
        v("transitionSound", transitionSound);
        v("chooseSound", chooseSound);
        v("appearSound", appearSound);
        v("spendFragmentSound", spendFragmentSound);
        v("tutorialGroup", tutorialGroup);
        v("fragmentContentTemplate", fragmentContentTemplate);
        v("pauseButton", pauseButton);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using Roster = std::vector<std::shared_ptr<Matchmaking::MatchMemberInfo>>;

    // True in the first round of the first match (saved play count 1, round 1).
    static bool IsFirstTry();
    void FillCards();
    Engine::Routine StartTimer();
    void OnCardClicked(Cards::CardContentUI* content);
    void TransferFragment(ChooseCardMemberContentUI* from, Cards::CardContentUI* to, int targetStars);
    void ChooseByAI();
    void ShowResults();
    Engine::Routine TransferCard(Engine::Ref<Cards::CardContentUI> from,
                                 Engine::Ref<Cards::CardContentUI> to);

    // The entry of `content` in `cards`, or nullptr.
    std::pair<Engine::Ref<Cards::CardContentUI>, int>* Entry(const Cards::CardContentUI* content);
    // The row showing `member`, or nullptr.
    ChooseCardMemberContentUI* RowOf(const Matchmaking::MatchMemberInfo* member) const;
    void DisableAllClicking();
    // Opens the gameplay screen's pause screen, with the gameplay screen's own resume and quit.
    void OnPauseButtonClicked();
    // A copy of `original` under `parent`, or nullptr (logged) when either is missing.
    static Engine::SceneObject* Spawn(const std::shared_ptr<Engine::ObjectTemplate>& original,
                                      Engine::SceneObject* parent, const char* field);

    // Authored.
    std::shared_ptr<Engine::ObjectTemplate> cardContentTemplate;    // a CardContentUI widget
    std::shared_ptr<Engine::ObjectTemplate> noCardContentTemplate;  // an empty result place
    Engine::Ref<Engine::HorizontalLayoutGroup> cardsGroup;          // parent of the offered cards
    Engine::Ref<Engine::Slider> timer;                              // countdown bar, 1 to 0
    float chooseDuration = 10.0f;                                   // seconds; must exceed 4
    std::vector<Engine::Ref<ChooseCardMemberContentUI>> members;    // one row per team-1 member
    Engine::Ref<Engine::SceneObject> chooseState;
    Engine::Ref<Engine::SceneObject> resultState;
    Engine::Ref<Engine::RectTransform> team1CardsGroup;
    Engine::Ref<Engine::RectTransform> team2CardsGroup;
    Audio::AudioID transitionSound;
    Audio::AudioID chooseSound;
    Audio::AudioID appearSound;
    Audio::AudioID spendFragmentSound;
    Engine::Ref<Engine::SceneObject> tutorialGroup;                   // the first-match hint
    std::shared_ptr<Engine::ObjectTemplate> fragmentContentTemplate;  // first child: the landing burst
    Engine::Ref<ButtonUI> pauseButton;  // over the gameplay screen's, which this screen covers

    // Runtime.
    std::vector<std::pair<Engine::Ref<Cards::CardContentUI>, int>> cards;  // offer order, stars placed
    std::shared_ptr<Matchmaking::MatchMemberInfo> player;
    Roster matchMembers;  // team 1 in roster order
    std::vector<Engine::Ref<Cards::CardContentUI>> team1Cards;
    std::vector<float> intervals;  // pending bot-pick times, seconds into the countdown
    float elapsed = 0.0f;          // seconds into the countdown
    Engine::RoutineHandle timerRoutine;
    Engine::RoutineHandle closeRoutine;  // the delayed hide, on the routine host
};

}  // namespace Morvent::UI::Screens

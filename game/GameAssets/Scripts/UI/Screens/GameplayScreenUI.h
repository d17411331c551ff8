#pragma once
// The in-match HUD screen, shown when a map has loaded and for the whole match: both sides' bars of five
// member panels with health, the round score, the round number, the player's fragments and match money,
// both sides' active cards of the round as small card widgets, three state marks (ice, speed, shackles)
// and a pause button. It is driven by bus events only and keeps no match state but its round counter.
//
// Events followed (subscribed at creation, removed at destruction):
//   InitTeamPanel      panel `id` of the member's side: side colour, avatar, teammate or opponent
//                      picture; the player's panel again in the player's colour, scaled, with its marker
//   UpdateTeamPanel    the panel's health bar (grey avatar at 0)
//   UpdateScorePanel   both score labels
//   RoundStarted       round counter + 1 into roundTextFormat ({0}); before the first, the template text
//   AllCardsActivated  the small cards rebuilt from both sides' active cards; ice and speed marks off
//   CardActivated / CardDeactivated   the shackles mark while team 2 holds a Shackles card
//   the player member's FragmentsChanged and MoneyChanged   the fragments and money labels
//
// The ice and speed marks fade in and out over 0.5 s; the player's first-person controller calls
// SetIceStateActive and SetSpeedStateActive by name. The pause button opens the pause screen; its quit
// leaves the match once the pause screen has hidden (Quit): MatchLeaved, the card-choice, match-results
// and round-result screens destroyed at once, then this screen hides and the main menu opens without its
// after-match look. No reward is paid. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardContentUI.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/Squad/TeamMemberContentUI.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class GameplayScreenUI : public ScreenUI {
public:
    static constexpr float kStateFadeSeconds = 0.5f;

    // The marks the first-person controller switches (called by name with a bool).
    void SetIceStateActive(bool value);
    void SetSpeedStateActive(bool value);

    // Shows the pause screen with this screen's Resume and Quit: its own pause button's tap, and the
    // card choice's pause button (that screen covers this one's).
    void OpenPauseScreen();
    // Shown by the pause screen's resume: the match was never stopped, so nothing happens.
    void Resume() {}
    // Leaves the match; run by the pause screen's quit once that screen has hidden.
    void Quit();

    int Rounds() const { return rounds; }
    const std::vector<Engine::Ref<Cards::CardContentUI>>& SpawnedCards() const { return spawnedCards; }
    ButtonUI* PauseButton() const { return pauseButton.Get(); }
    const std::vector<Engine::Ref<Squad::TeamMemberContentUI>>& PlayerTeamPanels() const {
        return playerTeamPanels;
    }
    const std::vector<Engine::Ref<Squad::TeamMemberContentUI>>& EnemyTeamPanels() const {
        return enemyTeamPanels;
    }
    Engine::Text* PlayerTeamScoreText() const { return playerTeamScoreText.Get(); }
    Engine::Text* EnemyTeamScoreText() const { return enemyTeamScoreText.Get(); }
    Engine::Text* RoundText() const { return roundText.Get(); }
    Engine::Text* FragmentsText() const { return fragmentsText.Get(); }
    Engine::Text* MoneyText() const { return moneyText.Get(); }
    Engine::RectTransform* Team1CardsPanel() const { return team1CardsPanel.Get(); }
    Engine::RectTransform* Team2CardsPanel() const { return team2CardsPanel.Get(); }
    Engine::CanvasGroup* IceState() const { return iceState.Get(); }
    Engine::CanvasGroup* SpeedState() const { return speedState.Get(); }
    Engine::SceneObject* ShacklesState() const { return shacklesState.Get(); }

    template <class V>
    void Fields(V& v) {
        v("pauseButton", pauseButton);
        v("playerTeamPanels", playerTeamPanels);
        v("enemyTeamPanels", enemyTeamPanels);
        v("playerTeamScoreText", playerTeamScoreText);
        v("enemyTeamScoreText", enemyTeamScoreText);
        v("roundText", roundText);
        v("roundTextFormat", roundTextFormat);
        v("fragmentsText", fragmentsText);
        v("moneyText", moneyText);
        v("team1CardsPanel", team1CardsPanel);
        v("team2CardsPanel", team2CardsPanel);
        v("smallCardContentTemplate", smallCardContentTemplate);
        v("iceState", iceState);
        v("speedState", speedState);
        v("shacklesState", shacklesState);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        ScreenUI::RegisterOperations(t);
        t.Add("SetIceStateActive", &GameplayScreenUI::SetIceStateActive);
        t.Add("SetSpeedStateActive", &GameplayScreenUI::SetSpeedStateActive);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitTeamPanel(Matchmaking::EMatchMemberTeam team, int id, Picture sprite, bool isPlayer);
    void UpdateTeamPanelHp(Matchmaking::EMatchMemberTeam team, int id, float percent);
    void UpdateScorePanel(int playerTeamScore, int enemyTeamScore);
    void StartRound();
    void OnAllCardsActivated();
    void OnCardActivated(Matchmaking::EMatchMemberTeam team, const Cards::CardConfig* card);
    void OnCardDeactivated(Matchmaking::EMatchMemberTeam team, const Cards::CardConfig* card);
    void UpdatePlayerMemeber();
    void OnPauseButtonClicked();
    void DestroyExtraScreens();
    template <class T>
    void DestroyScreen();

    void SpawnSmallCards(const std::vector<const Cards::CardConfig*>& cards, Engine::RectTransform* parent);
    // Stops the mark's running fade and sets its alpha at once.
    static void ResetState(Engine::CanvasGroup* state, Engine::Tween& fade);
    static void FadeState(Engine::CanvasGroup* state, Engine::Tween& fade, bool value);
    // The panel `id` of `panels`, or nullptr (logged) when the id lies outside the bar.
    static Squad::TeamMemberContentUI* Panel(
        const std::vector<Engine::Ref<Squad::TeamMemberContentUI>>& panels, int id);

    // Authored.
    Engine::Ref<ButtonUI> pauseButton;
    std::vector<Engine::Ref<Squad::TeamMemberContentUI>> playerTeamPanels;  // team 1, index = panel slot
    std::vector<Engine::Ref<Squad::TeamMemberContentUI>> enemyTeamPanels;   // team 2
    Engine::Ref<Engine::Text> playerTeamScoreText;
    Engine::Ref<Engine::Text> enemyTeamScoreText;
    Engine::Ref<Engine::Text> roundText;
    std::string roundTextFormat = "{0}";
    Engine::Ref<Engine::Text> fragmentsText;
    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::RectTransform> team1CardsPanel;
    Engine::Ref<Engine::RectTransform> team2CardsPanel;
    std::shared_ptr<Engine::ObjectTemplate> smallCardContentTemplate;  // a CardContentUI widget
    Engine::Ref<Engine::CanvasGroup> iceState;                         // full-screen tint, faded
    Engine::Ref<Engine::CanvasGroup> speedState;                       // full-screen tint, faded
    Engine::Ref<Engine::SceneObject> shacklesState;

    // Runtime.
    int rounds = 0;
    std::vector<Engine::Ref<Cards::CardContentUI>> spawnedCards;
    std::shared_ptr<Matchmaking::MatchMemberInfo> player;  // the roster's player, followed while shown
    Engine::Tween iceFade;
    Engine::Tween speedFade;
};

template <class T>
void GameplayScreenUI::DestroyScreen() {
    UIController* screens = UIController::Instance();
    if (screens == nullptr) return;
    for (T* screen : screens->Owner()->template GetComponentsInChildren<T>(true)) {
        Engine::Destroy(screen->Owner());
    }
}

}  // namespace Morvent::UI::Screens

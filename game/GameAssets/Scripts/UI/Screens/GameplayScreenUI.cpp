/*
 * Turns match events into what the in-match HUD shows. OnCreate subscribes the handlers, finds the
 * player's roster entry and puts the three marks in their off state; OnDestroy takes the same
 * subscriptions back. Between the two, handlers write straight to labels, panels and marks,
 * testing each authored reference first, so a template that lacks one loses just that part. The
 * small card widgets live in spawnedCards and are replaced as a set, while each fading mark has
 * its own tween, which must be stopped before its alpha is driven again. Leaving the match runs
 * from the pause screen's callback through Quit.
 */
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"

#include <string_view>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::UI::Screens::GameplayScreenUI)

namespace Morvent::UI::Screens {

using Matchmaking::EMatchMemberTeam;

namespace {

// `format` with every "{0}" replaced by `number`.
std::string FormatNumber(const std::string& format, int number) {
    static constexpr std::string_view placeholder = "{0}";
    std::string out;
    // The index moves by hand: three characters past a placeholder, one past anything else. With
    // "Round {0}" and 3, six characters are copied, then "3" is appended, giving "Round 3". The
    // digits go to `out` and are not scanned again, and a format without the placeholder comes
    // back unchanged.
    for (std::size_t i = 0; i < format.size();) {
        // Near the end of the string compare sees fewer than three characters and reports a
        // difference, so a cut-off "{0" is copied as plain text rather than read past the end.
        if (format.compare(i, placeholder.size(), placeholder) == 0) {
            out += std::to_string(number);
            i += placeholder.size();
        } else {
            out += format[i++];
        }
    }
    return out;
}

}  // namespace

// Each listener added here has its matching removal in OnDestroy; a new subscription needs both,
// or the bus would keep calling a destroyed screen.
void GameplayScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (ButtonUI* button = pauseButton.Get())
        button->Clicked.Add(this, &GameplayScreenUI::OnPauseButtonClicked);
    EventBus::InitTeamPanel.AddListener(this, &GameplayScreenUI::InitTeamPanel);
    EventBus::UpdateTeamPanel.AddListener(this, &GameplayScreenUI::UpdateTeamPanelHp);
    EventBus::UpdateScorePanel.AddListener(this, &GameplayScreenUI::UpdateScorePanel);
    EventBus::RoundStarted.AddListener(this, &GameplayScreenUI::StartRound);
    EventBus::AllCardsActivated.AddListener(this, &GameplayScreenUI::OnAllCardsActivated);
    EventBus::CardActivated.AddListener(this, &GameplayScreenUI::OnCardActivated);
    EventBus::CardDeactivated.AddListener(this, &GameplayScreenUI::OnCardDeactivated);

    // The first member flagged as the player is kept by shared pointer, so the entry outlives any
    // change of the roster until OnDestroy has unsubscribed from it. Without such a member the
    // fragments and money labels keep their template text.
    for (const std::shared_ptr<Matchmaking::MatchMemberInfo>& member :
         Matchmaking::Matchmaker::GetMatchMembers()) {
        if (member && member->IsPlayer) {
            player = member;
            break;
        }
    }
    // The change events report later changes only, so the labels are filled once by hand with the
    // present values.
    UpdatePlayerMemeber();
    if (player) {
        player->FragmentsChanged.Add(this, &GameplayScreenUI::UpdatePlayerMemeber);
        player->MoneyChanged.Add(this, &GameplayScreenUI::UpdatePlayerMemeber);
    }

    // The marks start off whatever state the template was saved in. Ice and speed are hidden
    // through alpha because they fade; shackles has no fade and is switched as an object.
    ResetState(iceState.Get(), iceFade);
    ResetState(speedState.Get(), speedFade);
    if (Engine::SceneObject* shackles = shacklesState.Get()) shackles->SetActive(false);
}

void GameplayScreenUI::OnDestroy() {
    if (ButtonUI* button = pauseButton.Get())
        button->Clicked.Remove(this, &GameplayScreenUI::OnPauseButtonClicked);
    EventBus::InitTeamPanel.RemoveListener(this, &GameplayScreenUI::InitTeamPanel);
    EventBus::UpdateTeamPanel.RemoveListener(this, &GameplayScreenUI::UpdateTeamPanelHp);
    EventBus::UpdateScorePanel.RemoveListener(this, &GameplayScreenUI::UpdateScorePanel);
    EventBus::RoundStarted.RemoveListener(this, &GameplayScreenUI::StartRound);
    EventBus::AllCardsActivated.RemoveListener(this, &GameplayScreenUI::OnAllCardsActivated);
    EventBus::CardActivated.RemoveListener(this, &GameplayScreenUI::OnCardActivated);
    EventBus::CardDeactivated.RemoveListener(this, &GameplayScreenUI::OnCardDeactivated);
    // The handlers come off before the pointer is released, since the member may be shared with
    // the roster and live on after this screen.
    if (player) {
        player->FragmentsChanged.Remove(this, &GameplayScreenUI::UpdatePlayerMemeber);
        player->MoneyChanged.Remove(this, &GameplayScreenUI::UpdatePlayerMemeber);
        player.reset();
    }
    iceFade.Kill();
    speedFade.Kill();
}

// ---- Team bars, score and round ------------------------------------------------------------------

Squad::TeamMemberContentUI* GameplayScreenUI::Panel(
    const std::vector<Engine::Ref<Squad::TeamMemberContentUI>>& panels, int id) {
    // The id comes from the event while the bar's length is set by the template, so both ends are
    // checked: in a bar of five, ids 0 to 4 pass, and -1 or 5 is logged and yields nullptr. A slot
    // inside the range that is left empty also yields nullptr, without a log line, so callers test
    // the result.
    if (id < 0 || static_cast<std::size_t>(id) >= panels.size()) {
        Engine::Log::Error("GameplayScreenUI: no team panel " + std::to_string(id) + " in a bar of " +
                           std::to_string(panels.size()) + "; author five panels per side.");
        return nullptr;
    }
    return panels[static_cast<std::size_t>(id)].Get();
}

void GameplayScreenUI::InitTeamPanel(EMatchMemberTeam team, int id, Picture sprite, bool isPlayer) {
    // Without the general parameters the panels are still set up, tinted white.
    const GeneralParameters* general = Global::GeneralParameters();
    const Engine::Color first = general ? general->FirstTeamColor() : Engine::Color::White();
    const Engine::Color second = general ? general->SecondTeamColor() : Engine::Color::White();
    const Engine::Color own = general ? general->PlayerColor() : Engine::Color::White();
    if (team == EMatchMemberTeam::Team2) {
        if (Squad::TeamMemberContentUI* panel = Panel(enemyTeamPanels, id))
            panel->Init(second, sprite, false, EMatchMemberTeam::Team2);
    } else if (team == EMatchMemberTeam::Team1) {
        if (Squad::TeamMemberContentUI* panel = Panel(playerTeamPanels, id))
            panel->Init(first, sprite, false, EMatchMemberTeam::Team1);
    }
    // This must follow the team branch, because the later Init wins. A team 1 player with id 2
    // first gets the side colour on panel 2, then the player colour with the flag set to true on
    // that same panel.
    if (isPlayer) {
        if (Squad::TeamMemberContentUI* panel = Panel(playerTeamPanels, id))
            panel->Init(own, sprite, true, team);
    }
}

void GameplayScreenUI::UpdateTeamPanelHp(EMatchMemberTeam team, int id, float percent) {
    // A team that is neither Team1 nor Team2 leaves the pointer null, and the event is dropped
    // without an error.
    Squad::TeamMemberContentUI* panel = nullptr;
    if (team == EMatchMemberTeam::Team1) {
        panel = Panel(playerTeamPanels, id);
    } else if (team == EMatchMemberTeam::Team2) {
        panel = Panel(enemyTeamPanels, id);
    }
    if (panel) panel->UpdateHealthBar(percent);
}

void GameplayScreenUI::UpdateScorePanel(int playerTeamScore, int enemyTeamScore) {
    if (Engine::Text* label = playerTeamScoreText.Get()) label->SetText(FormatNumber("{0}", playerTeamScore));
    if (Engine::Text* label = enemyTeamScoreText.Get()) label->SetText(FormatNumber("{0}", enemyTeamScore));
}

void GameplayScreenUI::StartRound() {
    // Counting comes before the label is written, so the first event shows 1 and not 0.
    ++rounds;
    if (Engine::Text* label = roundText.Get()) label->SetText(FormatNumber(roundTextFormat, rounds));
}

// Bound to both the fragments and the money event, and also called directly from OnCreate; it
// refreshes both labels each time, so it need not know which value changed.
void GameplayScreenUI::UpdatePlayerMemeber() {
    if (!player) return;
    if (Engine::Text* label = fragmentsText.Get()) label->SetText(player->FragmentsToString());
    if (Engine::Text* label = moneyText.Get()) label->SetText(IntegerFormatter::FormatToShort(player->Money));
}

// ---- Cards and marks -------------------------------------------------------------------------------

void GameplayScreenUI::OnAllCardsActivated() {
    // Destroys the previous round's widgets before spawning new ones, or the two sets would stand
    // side by side in the panels. A widget that is already gone reads as null and is skipped. The
    // shackles mark is left alone here, since it follows the single-card events.
    for (const Engine::Ref<Cards::CardContentUI>& widget : spawnedCards) {
        if (Cards::CardContentUI* card = widget.Get()) Engine::Destroy(card->Owner());
    }
    spawnedCards.clear();
    const Cards::CardsManager& cards = Global::CardsManager();
    SpawnSmallCards(cards.Team1Cards(), team1CardsPanel.Get());
    SpawnSmallCards(cards.Team2Cards(), team2CardsPanel.Get());
    ResetState(iceState.Get(), iceFade);
    ResetState(speedState.Get(), speedFade);
}

void GameplayScreenUI::SpawnSmallCards(const std::vector<const Cards::CardConfig*>& cards,
                                       Engine::RectTransform* parent) {
    if (!smallCardContentTemplate || parent == nullptr) {
        // With no cards for this side nothing is lost by the missing template or panel, so the
        // error is kept for rounds where cards really go unshown.
        if (!cards.empty()) {
            Engine::Log::Error(
                "GameplayScreenUI: set smallCardContentTemplate and both card panels in its template; the "
                "round's cards are not shown.");
        }
        return;
    }
    for (const Cards::CardConfig* card : cards) {
        auto* widget = Engine::Instantiate<Cards::CardContentUI>(smallCardContentTemplate, parent->Owner());
        if (widget == nullptr) continue;
        widget->SetCard(card);
        // Remembered so that the next OnAllCardsActivated can destroy it.
        spawnedCards.emplace_back(widget);
    }
}

void GameplayScreenUI::OnCardActivated(EMatchMemberTeam team, const Cards::CardConfig* card) {
    // Only the opposing side's Shackles card switches the mark; team 1's own cards and the other
    // card types pass through here without effect.
    if (team != EMatchMemberTeam::Team2 || card == nullptr || card->Type() != Cards::ECardType::Shackles)
        return;
    if (Engine::SceneObject* shackles = shacklesState.Get()) shackles->SetActive(true);
}

void GameplayScreenUI::OnCardDeactivated(EMatchMemberTeam team, const Cards::CardConfig* card) {
    if (team != EMatchMemberTeam::Team2 || card == nullptr || card->Type() != Cards::ECardType::Shackles)
        return;
    if (Engine::SceneObject* shackles = shacklesState.Get()) shackles->SetActive(false);
}

void GameplayScreenUI::SetIceStateActive(bool value) {
    FadeState(iceState.Get(), iceFade, value);
}

void GameplayScreenUI::SetSpeedStateActive(bool value) {
    FadeState(speedState.Get(), speedFade, value);
}

void GameplayScreenUI::ResetState(Engine::CanvasGroup* state, Engine::Tween& fade) {
    fade.Kill();
    if (state == nullptr) return;
    // Kills tweens registered on the group itself as well as the one held in `fade`; one still
    // running would overwrite the alpha set below.
    Engine::Tween::KillTweensOf(state);
    state->SetAlpha(0.0f);
}

// Fades from the group's present alpha, so a mark switched off while at 0.4 runs from 0.4 down to
// 0 instead of jumping to 1 first. The duration is the full 0.5 s even for such a shorter way.
void GameplayScreenUI::FadeState(Engine::CanvasGroup* state, Engine::Tween& fade, bool value) {
    fade.Kill();
    if (state == nullptr) return;
    // The tween's callbacks hold a reference that can be tested, not the raw pointer, so a step
    // that runs after the group is destroyed does nothing.
    Engine::Ref<Engine::CanvasGroup> group(state);
    fade = Engine::Tween::To<float>([group] { return group ? group->Alpha() : 0.0f; },
                                    [group](float alpha) {
                                        if (group) group->SetAlpha(alpha);
                                    },
                                    value ? 1.0f : 0.0f, kStateFadeSeconds)
               .SetTarget(state);
}

// ---- Pause and leaving -----------------------------------------------------------------------------

void GameplayScreenUI::OnPauseButtonClicked() {
    OpenPauseScreen();
}

void GameplayScreenUI::OpenPauseScreen() {
    UIController* screens = UIController::Instance();
    if (screens == nullptr) return;
    // The pause screen may outlive this screen (the match end hides both): its callbacks find it gone.
    const Engine::Ref<GameplayScreenUI> self(this);
    screens->ShowScreen<PauseScreenUI>(std::make_shared<PauseScreenUI::Parameters>(
        [self] {
            if (self.IsAlive()) self->Resume();
        },
        [self] {
            if (self.IsAlive()) self->Quit();
        }));
}

void GameplayScreenUI::Quit() {
    // Listeners hear of the leaving first, while this screen and the extra ones still exist; the
    // menu is loaded last, from the callback given to Hide.
    EventBus::MatchLeaved.Invoke();
    DestroyExtraScreens();
    Hide([] {
        // The callback captures nothing from this screen and looks the controller up when it runs,
        // so it does not depend on the screen still being there.
        if (GameController* controller = GameController::Instance()) controller->LoadMainMenu(false);
    });
}

// A type with no instance under the UI controller is simply passed over, so Quit can call this at
// any point of a round.
void GameplayScreenUI::DestroyExtraScreens() {
    DestroyScreen<ChooseCardsScreenUI>();
    DestroyScreen<MatchResultsScreenUI>();
    DestroyScreen<RoundResultScreenUI>();
}

}  // namespace Morvent::UI::Screens

// Map: opening (creation, show) - countdown and bot picks - player taps - fragment flight - results and
// card flight.

#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"

#include <algorithm>
#include <cmath>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// Runs one card choice from the offer to the results. Every fragment, whether tapped by the player
// or picked for a bot, takes the same path: the star count in `cards` goes up, the member's
// fragment is spent, and only then does the visual flight start. Purchases are therefore decided
// from those counts, while the lit stars merely catch up with them. Creation has to fill the offer
// and the roster before the countdown coroutine starts, because that coroutine sizes the bot picks
// from the roster and ends by handing the completed widgets to the results step, which schedules
// the closing hide.
ENGINE_COMPONENT(Morvent::UI::Screens::ChooseCardsScreenUI)

namespace Morvent::UI::Screens {

using Cards::CardContentUI;
using Matchmaking::EMatchMemberTeam;
using Matchmaking::MatchMemberInfo;

namespace {

// Rounds down per member, so part fragments of different bots never add up to a pick: two bots
// with 1.6 each count as 2, not 3. This matches ChooseByAI, which lets a bot pay only while it
// holds at least 1.0.
int WholeFragments(const MatchMemberInfo& member) {
    return static_cast<int>(std::floor(member.Fragments));
}

// Turns an unset or destroyed group into nullptr, which Spawn then logs instead of the caller
// dereferencing it.
Engine::SceneObject* ObjectOf(const Engine::Ref<Engine::RectTransform>& rect) {
    return rect.IsAlive() ? rect->Owner() : nullptr;
}

// A widget without a card counts as 0 shards. Since 0 stars already reach that, the "stars <
// shards" tests treat it as full, and neither a tap nor a bot puts a fragment on it.
int Shards(const CardContentUI& widget) {
    return widget.Card() ? widget.Card()->Shards() : 0;
}

}  // namespace

// Worked values: S = 12 gives lower 4 and upper 12, so 4 to 11 picks; S = 4 gives lower 2 and
// upper 4, so 2 or 3. The outer min keeps the lower bound from exceeding S when the floor of 2
// would, as with S = 1. Negative input is treated as 0.
int ChooseCardsScreenUI::BotPickCount(int wholeFragments) {
    const int s = std::max(wholeFragments, 0);
    const int lower = std::min(std::max(s / 3, 2), s);
    const int upper = s == 0 ? 1 : (s <= 2 ? 2 : s);
    return Engine::Random::Range(lower, upper);
}

// ---- Opening ---------------------------------------------------------------------------------------

bool ChooseCardsScreenUI::IsFirstTry() {
    // Read both while the offer is built and when the hint is set, so the two agree as long as
    // play count and round stay the same during creation. Without a level controller it is false.
    const Levels::LevelController* level = Global::LevelController();
    return Global::SavesManager().Plays() == 1 && level != nullptr && level->Round() == 1;
}

void ChooseCardsScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    FillCards();

    matchMembers.clear();
    player.reset();
    // Keeps shared pointers to the match's own member records, so fragments spent on this screen
    // are spent on those records. The player stays in the roster as well, which is why the bot
    // code filters on IsPlayer.
    for (const std::shared_ptr<MatchMemberInfo>& member : Matchmaking::Matchmaker::GetMatchMembers()) {
        if (!member || member->Team != EMatchMemberTeam::Team1) continue;
        matchMembers.push_back(member);
        if (member->IsPlayer && !player) player = member;
    }
    // Rows and members are paired by index up to the shorter list. A member beyond the last row
    // still takes part; RowOf then finds nothing for it and its fragments fly without a row to
    // start from.
    for (std::size_t k = 0; k < members.size() && k < matchMembers.size(); ++k) {
        if (ChooseCardMemberContentUI* row = members[k].Get()) row->SetMember(matchMembers[k]);
    }

    if (UIController* screens = UIController::Instance()) {
        if (screens->GetScreen<PauseScreenUI>() != nullptr) screens->HideScreen<PauseScreenUI>();
    }
    if (Engine::SceneObject* hint = tutorialGroup.Get()) hint->SetActive(IsFirstTry());
    if (ButtonUI* button = pauseButton.Get())
        button->Clicked.Add(this, &ChooseCardsScreenUI::OnPauseButtonClicked);
}

void ChooseCardsScreenUI::OnDestroy() {
    // Destroyed before its delayed hide (the player left the match): the wait on the routine host ends
    // here instead of running out for nothing.
    closeRoutine.Stop();
    ScreenUI::OnDestroy();
}

void ChooseCardsScreenUI::OnPauseButtonClicked() {
    UIController* screens = UIController::Instance();
    if (GameplayScreenUI* gameplay = screens != nullptr ? screens->GetScreen<GameplayScreenUI>() : nullptr)
        gameplay->OpenPauseScreen();
}

void ChooseCardsScreenUI::FillCards() {
    Cards::CardsManager& service = Global::CardsManager();
    std::vector<const Cards::CardConfig*> offer = service.GetRandomCards(service.GetLockedCards());
    // The fixed offer replaces the random one only if the parameters exist; otherwise the random
    // draw above stays in place.
    if (IsFirstTry()) {
        if (const Cards::CardsParameters* parameters = Global::CardsParameters())
            offer = parameters->FirstTryCards();
    }
    cards.clear();
    for (const Cards::CardConfig* card : offer) {
        Engine::SceneObject* copy = Spawn(cardContentTemplate, cardsGroup ? cardsGroup->Owner() : nullptr,
                                          "cardContentTemplate and cardsGroup");
        CardContentUI* widget = copy ? copy->GetComponent<CardContentUI>() : nullptr;
        if (widget == nullptr) continue;
        widget->SetCard(card);
        widget->SetStarsActive(0);
        // The handler holds a Ref and checks it at the tap, so a widget destroyed in the meantime
        // is ignored rather than reached through a dangling pointer.
        const Engine::Ref<CardContentUI> clicked(widget);
        widget->Clicked.Add(
            [this, clicked] {
                if (clicked.IsAlive()) OnCardClicked(clicked.Get());
            },
            this);
        cards.emplace_back(widget, 0);
    }
}

void ChooseCardsScreenUI::Show(ScreenParametersPtr parameters) {
    ScreenUI::Show(std::move(parameters));
    appearSound.Play();
}

void ChooseCardsScreenUI::OnScreenShown() {
    ScreenUI::OnScreenShown();
    // The check keeps a repeated call from starting a second countdown beside a running one, which
    // would advance `elapsed` twice per frame and redraw the pick times.
    if (!timerRoutine.IsRunning()) timerRoutine = Engine::StartRoutine(this, StartTimer());
}

// ---- Countdown and bot picks -----------------------------------------------------------------------

Engine::Routine ChooseCardsScreenUI::StartTimer() {
    co_await Engine::Wait::Seconds(kLeadInSeconds);

    int bots = 0;
    for (const std::shared_ptr<MatchMemberInfo>& member : matchMembers) {
        if (!member->IsPlayer) bots += WholeFragments(*member);
    }
    // The number of picks is fixed here from the fragments held at the start; whether a bot can
    // still pay is checked again at each pick.
    const int picks = BotPickCount(bots);
    intervals.clear();
    for (int k = 0; k < picks; ++k) {
        intervals.push_back(
            Engine::Random::Range(kFirstPickSeconds, chooseDuration - kLastPickMarginSeconds));
    }

    elapsed = 0.0f;
    while (elapsed <= chooseDuration) {
        // The bar shows the share of time left: 2.5 s into a 10 s countdown it stands at 0.75. The
        // test on the duration avoids a division by zero.
        if (Engine::Slider* bar = timer.Get())
            bar->SetValue(chooseDuration > 0.0f ? 1.0f - elapsed / chooseDuration : 0.0f);
        co_await Engine::Wait::NextFrame();
        // Walks from the back so that erasing an entry leaves the indices still to be visited
        // unchanged. Several picks that fall due in one frame are all made in that frame. Each
        // time is erased before its pick, so a pick that finds no payer or no open card is
        // dropped, not retried.
        for (std::size_t k = intervals.size(); k-- > 0;) {
            if (elapsed >= intervals[k]) {
                intervals.erase(intervals.begin() + static_cast<std::ptrdiff_t>(k));
                ChooseByAI();
            }
        }
        elapsed += Engine::Time::Delta();
    }

    if (Engine::Slider* bar = timer.Get()) {
        bar->SetValue(0.0f);
        bar->Owner()->SetActive(false);
    }
    DisableAllClicking();

    // This wait is as long as a fragment's flight, so one launched just before the time ran out
    // can land before the results replace the choice.
    co_await Engine::Wait::Seconds(kLockSeconds);

    team1Cards.clear();
    std::vector<const Cards::CardConfig*> bought;
    for (const auto& [widget, stars] : cards) {
        // Tests the counted stars, not the lit ones. Cards left short of their shards are not
        // bought, and the fragments put on them are not given back here.
        if (widget.IsAlive() && widget->Card() != nullptr && stars >= Shards(*widget)) {
            team1Cards.push_back(widget);
            bought.push_back(widget->Card());
        }
    }
    Global::CardsManager().UseCards(EMatchMemberTeam::Team1, bought);
    ShowResults();
}

// Picks the payer at random among bots with a whole fragment, then the card. By default that is
// the first unfinished card in offer order, which tends to complete cards one after another; with
// probability 0.35 it is the unfinished card with the most shards. For unfinished cards of 2, 4
// and 4 shards, the first is taken 65% of the time and otherwise the second, since the strict
// comparison keeps the earlier of equals.
void ChooseCardsScreenUI::ChooseByAI() {
    Roster able;
    for (const std::shared_ptr<MatchMemberInfo>& member : matchMembers) {
        if (!member->IsPlayer && member->Fragments >= 1.0f) able.push_back(member);
    }
    if (able.empty()) return;
    const std::shared_ptr<MatchMemberInfo> bot = Extensions::GetRandom(able);

    std::pair<Engine::Ref<CardContentUI>, int>* target = nullptr;
    for (auto& entry : cards) {
        if (entry.first.IsAlive() && entry.second < Shards(*entry.first)) {
            target = &entry;
            break;
        }
    }
    if (target == nullptr) return;
    if (Engine::Random::Value01() < kMostShardsChance) {
        for (auto& entry : cards) {
            if (entry.first.IsAlive() && entry.second < Shards(*entry.first) &&
                Shards(*entry.first) > Shards(*target->first)) {
                target = &entry;
            }
        }
    }

    // Counted before the flight, so another pick or tap during the half second in the air already
    // sees this fragment and cannot overfill the card.
    ++target->second;
    bot->SpendFragments(1.0f);
    TransferFragment(RowOf(bot.get()), target->first.Get(), target->second);
}

// ---- Player taps -----------------------------------------------------------------------------------

void ChooseCardsScreenUI::OnCardClicked(CardContentUI* content) {
    std::pair<Engine::Ref<CardContentUI>, int>* entry = Entry(content);
    // A player with less than one whole fragment cannot pay, and a card whose fragments are all
    // placed or on their way takes no more. On a card of 3 shards a fourth tap is refused even if
    // no star has lit yet.
    if (entry == nullptr || !player || player->Fragments < 1.0f || entry->second >= Shards(*content)) return;
    ++entry->second;
    player->SpendFragments(1.0f);
    TransferFragment(RowOf(player.get()), content, entry->second);
    if (Engine::SceneObject* hint = tutorialGroup.Get()) hint->SetActive(false);
    // With nothing left to spend the whole offer stops taking taps; bots go on placing fragments,
    // as their picks do not pass through clicks.
    if (player->Fragments < 1.0f) DisableAllClicking();
}

// ---- Fragment flight -------------------------------------------------------------------------------

void ChooseCardsScreenUI::TransferFragment(ChooseCardMemberContentUI* from, CardContentUI* to,
                                           int targetStars) {
    // `targetStars` is the card's count including this fragment. It is carried by value, so each
    // flight lights its own number of stars even if more fragments have been launched since.
    if (to == nullptr || targetStars < 1) return;
    const int shards = Shards(*to);
    if (targetStars >= shards) to->DisableClicking();

    const auto& stars = to->Stars();
    const auto slotIndex = static_cast<std::size_t>(targetStars - 1);
    // Star n sits at index n - 1. If the card has no image for that star there is nowhere to fly
    // to, and the fragment lands at once.
    ImageStateSwitcher* slot = slotIndex < stars.size() ? stars[slotIndex].Get() : nullptr;
    Engine::SceneObject* fragment = fragmentContentTemplate && slot != nullptr
                                        ? Engine::Instantiate(fragmentContentTemplate, Owner())
                                        : nullptr;
    if (from != nullptr) from->PlaySpendVFX();

    const Engine::Ref<CardContentUI> target(to);
    const Engine::Ref<ChooseCardsScreenUI> screen(this);
    // Where the fragment lands: lit stars, the burst left on the screen, the sounds.
    auto landed = [screen, target, targetStars, shards](Engine::SceneObject* flown) {
        if (!screen.IsAlive() || !target.IsAlive()) return;
        target->SetStarsActive(targetStars);
        if (flown != nullptr) {
            if (flown->ChildCount() > 0) {
                Engine::SceneObject* burst = flown->Child(0);
                burst->SetActive(true);
                // The burst has to leave the fragment before the fragment is destroyed, or it
                // would be destroyed along with it.
                burst->SetParent(screen->Owner(), true);
            }
            Engine::Destroy(flown);
        }
        screen->spendFragmentSound.Play();
        if (targetStars == shards) {
            target->SetSelectionActive(true);
            screen->chooseSound.Play();
        }
    };
    if (fragment == nullptr) {
        if (!fragmentContentTemplate)
            Engine::Log::Error("ChooseCardsScreenUI: set fragmentContentTemplate; fragments land at once.");
        landed(nullptr);
        return;
    }
    // The fragment becomes a child of the star slot first and is then moved to the member's icon,
    // so the jump to local zero ends exactly on the slot.
    fragment->SetParent(slot->Owner(), false);
    if (from != nullptr && from->IconTransform() != nullptr)
        fragment->GetTransform()->SetPosition(from->IconTransform()->GetTransform()->Position());
    const Engine::Ref<Engine::SceneObject> flying(fragment);
    Engine::Tween::LocalJump(fragment->GetTransform(), Engine::Vector3::Zero(), kFragmentJumpHeight, 1,
                             kFragmentFlightSeconds)
        .OnComplete([landed, flying] {
            if (flying.IsAlive()) landed(flying.Get());
        });
}

// ---- Results and card flight -----------------------------------------------------------------------

void ChooseCardsScreenUI::ShowResults() {
    // A running layout group would close the gaps as bought cards leave it and shift the others.
    if (Engine::HorizontalLayoutGroup* layout = cardsGroup.Get()) layout->SetEnabled(false);
    transitionSound.Play();

    const std::vector<const Cards::CardConfig*> enemyCards = Matchmaking::Matchmaker::GenerateEnemyCards();
    const Cards::CardsParameters* parameters = Global::CardsParameters();
    const int places = parameters ? parameters->MaxCards() : 0;
    // Both sides get the same number of places. With 3 places and one bought card, place 0
    // receives the card and places 1 and 2 the empty tile. Without parameters there are no places,
    // but the view switch and the close below still happen.
    for (int p = 0; p < places; ++p) {
        const auto place = static_cast<std::size_t>(p);
        if (place >= team1Cards.size()) {
            Spawn(noCardContentTemplate, ObjectOf(team1CardsGroup),
                  "noCardContentTemplate and team1CardsGroup");
        } else if (Engine::SceneObject* copy = Spawn(cardContentTemplate, ObjectOf(team1CardsGroup),
                                                     "cardContentTemplate and team1CardsGroup")) {
            CardContentUI* landing = copy->GetComponent<CardContentUI>();
            CardContentUI* bought = team1Cards[place].Get();
            if (landing != nullptr && bought != nullptr) {
                landing->DisableClicking();
                // The landing widget is never given a card: it stays hidden and only supplies the
                // position and scale the bought widget flies to.
                landing->Hide();
                bought->SetSelectionActive(false);
                bought->DisableClicking();
                Engine::StartRoutine(this, TransferCard(Engine::Ref<CardContentUI>(bought),
                                                        Engine::Ref<CardContentUI>(landing)));
            }
        }
        if (place >= enemyCards.size()) {
            Spawn(noCardContentTemplate, ObjectOf(team2CardsGroup),
                  "noCardContentTemplate and team2CardsGroup");
        } else if (Engine::SceneObject* copy = Spawn(cardContentTemplate, ObjectOf(team2CardsGroup),
                                                     "cardContentTemplate and team2CardsGroup")) {
            if (CardContentUI* widget = copy->GetComponent<CardContentUI>()) {
                widget->SetCard(enemyCards[place]);
                widget->SetStarsActive(enemyCards[place]->Shards());
                widget->DisableClicking();
            }
        }
    }

    if (Engine::SceneObject* view = chooseState.Get()) view->SetActive(false);
    if (Engine::SceneObject* view = resultState.Get()) view->SetActive(true);
    EventBus::AllCardsActivated.Invoke();

    // The close waits on the boot scene's routine host; a screen destroyed meanwhile (the player left
    // the match) is not hidden and starts no round.
    const Engine::Ref<ChooseCardsScreenUI> screen(this);
    closeRoutine = RoutinesHolder::InvokeAfterDelay(kCloseDelaySeconds, [screen] {
        if (screen.IsAlive()) screen->Hide([] { EventBus::RoundStarted.Invoke(); });
    });
}

Engine::Routine ChooseCardsScreenUI::TransferCard(Engine::Ref<CardContentUI> from,
                                                  Engine::Ref<CardContentUI> to) {
    if (!from.IsAlive()) co_return;
    from->Owner()->SetParent(Owner(), true);
    co_await Engine::Wait::Seconds(kCardFlightDelaySeconds);
    // Checked again because either widget may have been destroyed during the wait. The landing
    // position is read only now, after the results view has been switched on.
    if (!from.IsAlive() || !to.IsAlive()) co_return;
    Engine::Transform* card = from->GetTransform();
    Engine::Tween::Move(card, to->GetTransform()->Position(), kCardFlightSeconds)
        .SetEase(Engine::Ease::OutQuad);
    // The landing place's world scale, as a local scale under the card's own parent (the canvas scales
    // both by its scale factor).
    const Engine::Vector3 landing = to->GetTransform()->LossyScale();
    const Engine::Vector3 parent = card->Parent() ? card->Parent()->LossyScale() : Engine::Vector3::One();
    // World scale is parent scale times local scale, so the target is divided by the parent: a
    // landing scale of 0.5 under a parent scale of 2 needs a local 0.25. A zero parent axis falls
    // back to the undivided value.
    auto ratio = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Engine::Vector3 scale{ratio(landing.x, parent.x), ratio(landing.y, parent.y),
                                ratio(landing.z, parent.z)};
    Engine::Tween::Scale(card, scale, kCardFlightSeconds).SetEase(Engine::Ease::InBack);
    // Four relative quarter turns of 0.125 s make one full turn in 0.5 s, so the card faces front
    // again before its 0.8 s flight ends.
    Engine::Tween::LocalRotate(card, {0.0f, -90.0f, 0.0f}, kCardQuarterTurnSeconds)
        .SetRelative()
        .SetLoops(4, Engine::LoopType::Incremental)
        .SetEase(Engine::Ease::Linear);
}

// ---- Helpers ---------------------------------------------------------------------------------------

std::pair<Engine::Ref<CardContentUI>, int>* ChooseCardsScreenUI::Entry(const CardContentUI* content) {
    // The result points into `cards` and stays valid only while that vector is not refilled, which
    // FillCards alone does.
    for (auto& entry : cards) {
        if (entry.first.Get() == content) return &entry;
    }
    return nullptr;
}

ChooseCardMemberContentUI* ChooseCardsScreenUI::RowOf(const MatchMemberInfo* member) const {
    // Matches by address, so it must be given the same record that OnCreate handed to the row, not
    // a copy.
    for (const Engine::Ref<ChooseCardMemberContentUI>& row : members) {
        if (row.IsAlive() && row->Member() == member) return row.Get();
    }
    return nullptr;
}

void ChooseCardsScreenUI::DisableAllClicking() {
    for (const auto& entry : cards) {
        if (CardContentUI* widget = entry.first.Get()) widget->DisableClicking();
    }
}

Engine::SceneObject* ChooseCardsScreenUI::Spawn(const std::shared_ptr<Engine::ObjectTemplate>& original,
                                                Engine::SceneObject* parent, const char* field) {
    if (!original || parent == nullptr) {
        Engine::Log::Error(std::string("ChooseCardsScreenUI: set ") + field + " in its template.");
        return nullptr;
    }
    return Engine::Instantiate(original, parent);
}

}  // namespace Morvent::UI::Screens

/*
 * Fills the player panel from RanksManager and, after a match, plays the change from the stored
 * points to the current ones. Initialize draws the starting values and starts AnimateInfo, which
 * awaits the points and place routines in turn and ends with the new-rank screen. The first
 * drawing and the routines write through the same ShowPoints, ShowPlace and ShowRank, so a counted
 * value is formatted just like a set one. Name and avatar take a separate path: they are drawn on
 * creation and redrawn by bus events while the panel is enabled.
 */
#include "GameAssets/Scripts/Ranks/PlayerInfoPanelUI.h"

#include <cmath>
#include <utility>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/UI/PlayerProfilePopup.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewRankScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/TypeRegistration.h"
#include "engine/tween/Tween.h"

ENGINE_COMPONENT(Morvent::Ranks::PlayerInfoPanelUI)

namespace Morvent::Ranks {

namespace {

constexpr float kGroupScaleDuration = 0.25f;   // seconds of each grow or shrink of a group
constexpr float kRankGroupGrownScale = 1.15f;  // the rank group's scale before the promotion
constexpr float kPlaceGroupGrownScale = 1.35f;
constexpr float kPromotionPause = 0.15f;  // seconds between the grown rank group and the promotion
constexpr float kPromotionHold = 0.4f;    // seconds the new rank appears before the group shrinks

}  // namespace

// Makes a single pass over the format, so a title that itself contains "{0}" is copied as it
// stands. The format "{0}. {1}" with 3 and "Gold" gives "3. Gold".
std::string PlayerInfoPanelUI::FormatRankTitle(const std::string& format, int number,
                                               const std::string& title) {
    std::string out;
    out.reserve(format.size() + title.size() + 4);
    for (std::size_t i = 0; i < format.size(); ++i) {
        // compare shortens the range at the end of the string, so a cut-off "{0" does not match
        // and is copied as plain text.
        if (format.compare(i, 3, "{0}") == 0) {
            out += std::to_string(number);
            // These two and the loop's own step pass the three characters of the placeholder.
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += title;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

void PlayerInfoPanelUI::OnCreate() {
    if (editButton) editButton->Clicked.Add(this, &PlayerInfoPanelUI::OnEditClicked);
    // The name is the player's own text: it must never be read as markup.
    if (playerName) playerName->SetRichText(false);
    // The events report only changes, so the first name and avatar are drawn here.
    RefreshName();
    RefreshAvatar();
}

void PlayerInfoPanelUI::OnEnable() {
    EventBus::PlayerNameChanged.AddListener(this, &PlayerInfoPanelUI::RefreshName);
    EventBus::PlayerAvatarChanged.AddListener(this, &PlayerInfoPanelUI::RefreshAvatar);
}

void PlayerInfoPanelUI::OnDisable() {
    EventBus::PlayerNameChanged.RemoveListener(this, &PlayerInfoPanelUI::RefreshName);
    EventBus::PlayerAvatarChanged.RemoveListener(this, &PlayerInfoPanelUI::RefreshAvatar);
}

void PlayerInfoPanelUI::OnEditClicked() {
    if (UI::UIController* ui = Global::UIController()) ui->ShowScreen<UI::PlayerProfilePopup>();
}

void PlayerInfoPanelUI::RefreshName() {
    if (playerName) playerName->SetText(Global::RanksManager().PlayerName());
}

void PlayerInfoPanelUI::RefreshAvatar() {
    RanksManager& ranks = Global::RanksManager();
    if (playerAvatar) playerAvatar->SetSprite(ranks.GetAvatarSprite(ranks.PlayerAvatarIndex()));
}

void PlayerInfoPanelUI::Initialize(bool isRestore) {
    if (isInitialized) return;
    isInitialized = true;
    RanksManager& ranks = Global::RanksManager();
    // A restore starts from the stored points, which gives the animation a value to count from.
    const int points = isRestore ? ranks.StoredPoints() : ranks.PlayerPoints();
    int number = 0;
    bool isMax = true;
    const RankConfig* rank = ranks.GetRank(points, number, isMax);
    ShowPoints(static_cast<float>(points));
    ShowPlace(ranks.GetPlayerPlace(points));
    ShowRank(rank, number, isMax);
    // The handle is kept so that IsAnimating can tell when the routine has ended.
    if (isRestore) animation = Engine::StartRoutine(this, AnimateInfo());
}

void PlayerInfoPanelUI::ShowPoints(float points) {
    // The cast drops the fraction: at 149.8 the labels are formatted from 149, while the progress
    // below is computed from 149.8 and so moves between whole points.
    const std::string text = IntegerFormatter::FormatToShort(static_cast<int>(points));
    for (const Engine::Ref<Engine::Text>& label : pointsTexts) {
        if (label) label->SetText(text);
    }
    if (rankProgress) rankProgress->SetValue(Global::RanksManager().GetRankProgress(points));
}

void PlayerInfoPanelUI::ShowPlace(int place) {
    if (placeText) placeText->SetText(std::to_string(place));
}

// A null rank is allowed: the icon is cleared, the title is empty and the upper bound is formatted
// from 0.
void PlayerInfoPanelUI::ShowRank(const RankConfig* rank, int number, bool isMax) {
    if (rankIcon) rankIcon->SetSprite(rank ? rank->Icon() : nullptr);
    if (rankTitle) rankTitle->SetText(FormatRankTitle(rankTitleFormat, number, rank ? rank->Title() : ""));
    if (maxPointsText) maxPointsText->SetText(IntegerFormatter::FormatToShort(rank ? rank->MaxPoints() : 0));
    // The two states are opposites, so one is switched on as the other goes off.
    if (pointsNormalState) pointsNormalState->SetActive(!isMax);
    if (pointsMaxState) pointsMaxState->SetActive(isMax);
}

// An invalid sound or an absent audio manager means silence; the animation goes on either way.
void PlayerInfoPanelUI::PlaySound(const Audio::AudioID& sound) {
    if (!sound.IsValid()) return;
    if (Audio::AudioManager* audio = Global::AudioManager()) audio->Play(sound);
}

// After a finished match: the four steps of the header's list, each its own child routine or call.
Engine::Routine PlayerInfoPanelUI::AnimateInfo() {
    RanksManager& ranks = Global::RanksManager();
    UI::UIController* ui = Global::UIController();
    // Kept as a reference and tested again at each later use, since the menu may go away during
    // the waits below.
    Engine::Ref<UI::Screens::MainMenuScreenUI> menu(ui ? ui->GetScreen<UI::Screens::MainMenuScreenUI>()
                                                       : nullptr);
    // Both totals are read once and passed on, so the points and place steps work from the same
    // pair even if the player's points change meanwhile.
    const int stored = ranks.StoredPoints();
    const int current = ranks.PlayerPoints();
    RankStep from;
    RankStep to;
    from.rank = ranks.GetRank(stored, from.number, from.isMax);
    to.rank = ranks.GetRank(current, to.number, to.isMax);
    // Ranks are compared by address, which relies on GetRank returning the same object for the
    // same rank.
    const bool rankChanged = from.rank != to.rank;

    // Comes before the first wait, so the hold covers the whole animation. ShowNewRank, under the
    // same condition at the end, is what gives the input back; the two calls must stay paired.
    if (rankChanged) HoldMenuInput(menu);
    if (stored != current) co_await AnimatePoints(stored, current, from, to);
    co_await AnimatePlace(ranks.GetPlayerPlace(stored), ranks.GetPlayerPlace(current));
    if (rankChanged) ShowNewRank(menu);
}

// 1. The menu's input goes off now, and once more when its show animation ends (which switches it on).
void PlayerInfoPanelUI::HoldMenuInput(Engine::Ref<UI::Screens::MainMenuScreenUI> menu) {
    if (!menu) return;
    menu->SetInputEnabled(false);
    if (!menu->IsShown()) {
        // The callback may run after this method has returned, so it holds its own reference to
        // the menu and tests it.
        menu->Shown.Add([menu] {
            if (menu) menu->SetInputEnabled(false);
        });
    }
}

// 2. The points count from `stored` to `current`, through the promotion when the rank changes.
Engine::Routine PlayerInfoPanelUI::AnimatePoints(int stored, int current, RankStep from, RankStep to) {
    co_await Engine::Wait::Seconds(AnimationDelay);
    PlaySound(pointsAnimationSound);
    // Lives in this coroutine's frame, so it stays valid through each count awaited below.
    const auto showPoints = [this](float value) { ShowPoints(value); };
    if (from.rank == to.rank) {
        co_await RoutinesHolder::AnimateValueRoutine(static_cast<float>(stored), static_cast<float>(current),
                                                     PointsAnimationDuration, showPoints);
        co_return;
    }
    // The count is split at the old rank's upper bound. With 80 stored, 130 current and a bound of
    // 100, it runs from 80 to 100, shows the promotion, then runs from 100 to 130. Without an old
    // rank the bound is the stored value, so the first part stands still.
    const float bound = static_cast<float>(from.rank ? from.rank->MaxPoints() : stored);
    co_await RoutinesHolder::AnimateValueRoutine(static_cast<float>(stored), bound, PointsAnimationDuration,
                                                 showPoints);
    // Awaited between the two counts, so the new rank's icon, title and bound are in place before
    // the points go past the old bound.
    co_await AnimatePromotion(to);
    co_await RoutinesHolder::AnimateValueRoutine(bound, static_cast<float>(current), PointsAnimationDuration,
                                                 showPoints);
}

// 2, on a rank change: the rank group grows, the promotion sound plays, the new rank appears, the group
// returns to 1.
Engine::Routine PlayerInfoPanelUI::AnimatePromotion(RankStep to) {
    // The group is optional: without it the sound, the waits and the change of rank still take
    // place.
    if (rankGroup) {
        co_await RoutinesHolder::WaitForTweenRoutine(
            Engine::Tween::Scale(rankGroup.Get(), kRankGroupGrownScale, kGroupScaleDuration), {});
    }
    co_await Engine::Wait::Seconds(kPromotionPause);
    PlaySound(promotionSound);
    if (rankGroup) Extensions::ScaleAppear(rankGroup.Get(), kGroupScaleDuration);
    // No wait separates this from the start of the appear effect, so icon and title change along
    // with it.
    ShowRank(to.rank, to.number, to.isMax);
    co_await Engine::Wait::Seconds(kPromotionHold);
    if (rankGroup) {
        // Clears any tween still running on the group before the next starts, so that two do not
        // drive its scale at once.
        Engine::Tween::KillTweensOf(rankGroup.Get(), true);
        co_await RoutinesHolder::WaitForTweenRoutine(
            Engine::Tween::Scale(rankGroup.Get(), 1.0f, kGroupScaleDuration), {});
    }
}

// 3. When the place differs: the place sound, the place group grows, the place counts, the group returns.
Engine::Routine PlayerInfoPanelUI::AnimatePlace(int storedPlace, int currentPlace) {
    if (storedPlace == currentPlace) co_return;
    PlaySound(placeAnimationSound);
    if (placeGroup) {
        co_await RoutinesHolder::WaitForTweenRoutine(
            Engine::Tween::Scale(placeGroup.Get(), kPlaceGroupGrownScale, kGroupScaleDuration), {});
    }
    // Places are shown as whole numbers: on the way from 12 to 9, a value of 11.4 shows as 11.
    const auto showPlace = [this](float value) { ShowPlace(static_cast<int>(value)); };
    co_await RoutinesHolder::AnimateValueRoutine(
        static_cast<float>(storedPlace), static_cast<float>(currentPlace), PlaceAnimationDuration, showPlace);
    if (placeGroup) {
        co_await RoutinesHolder::WaitForTweenRoutine(
            Engine::Tween::Scale(placeGroup.Get(), 1.0f, kGroupScaleDuration), {});
    }
}

// 4. The new-rank screen shows; the menu's input comes back on once it has hidden (at once without it).
void PlayerInfoPanelUI::ShowNewRank(Engine::Ref<UI::Screens::MainMenuScreenUI> menu) {
    UI::UIController* ui = Global::UIController();
    if (!ui) return;
    UI::Screens::NewRankScreenUI* newRank = ui->ShowScreen<UI::Screens::NewRankScreenUI>();
    if (newRank) {
        // The screen may hide long after the animation has ended, so the callback relies on
        // nothing but its own menu reference.
        newRank->Hidden.Add([menu] {
            if (menu) menu->SetInputEnabled(true);
        });
    } else if (menu) {
        menu->SetInputEnabled(true);
    }
}

}  // namespace Morvent::Ranks

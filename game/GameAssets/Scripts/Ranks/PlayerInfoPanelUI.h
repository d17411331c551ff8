#pragma once
// The player panel of the main menu: avatar, name (shown literally, rich text off), rank icon and title,
// leaderboard place, rank points in short form and the progress inside the rank.
//
// Initialize(isRestore) runs once per panel: it shows the values of the points the player had when the
// last match started (isRestore) or of the current points, and after a finished match counts from the
// former to the latter (AnimateInfo, a frame routine on the panel):
//   1. rank changed (the rank of the stored points differs from the current one): the main menu's input
//      goes off now and once more when its show animation ends;
//   2. points differ: wait AnimationDelay, play the points sound, count over PointsAnimationDuration; on a
//      rank change the count stops at the old rank's bound, the rank group grows to 1.15, the promotion
//      sound plays, the new rank appears (scale-appear), the group returns to 1 and the count goes on;
//   3. place differs: place sound, the place group grows to 1.35, the place counts over
//      PlaceAnimationDuration, the group returns to 1;
//   4. rank changed: the new-rank screen shows (it pays the rank's reward) and the menu's input comes back
//      on once that screen has hidden.
// The name and avatar follow PlayerNameChanged and PlayerAvatarChanged while the panel is enabled.

#include <string>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {
class MainMenuScreenUI;
}

namespace Morvent::Ranks {

class RankConfig;

class PlayerInfoPanelUI : public Engine::Component {
public:
    static constexpr float AnimationDelay = 0.6f;            // seconds before the points count
    static constexpr float PointsAnimationDuration = 0.75f;  // seconds of each points count
    static constexpr float PlaceAnimationDuration = 0.75f;   // seconds of the place count

    PlayerInfoPanelUI() { SkipFrameCalls(); }

    // Once per panel; later calls do nothing.
    void Initialize(bool isRestore);
    bool IsInitialized() const { return isInitialized; }
    // Whether the post-match animation is still running.
    bool IsAnimating() const { return animation.IsRunning(); }

    // `rankTitleFormat` with {0} = the 1-based rank number and {1} = the rank title.
    static std::string FormatRankTitle(const std::string& format, int number, const std::string& title);

    template <class V>
    void Fields(V& v) {
        v("playerAvatar", playerAvatar);
        v("playerName", playerName);
        v("editButton", editButton);
        v("rankIcon", rankIcon);
        v("rankTitle", rankTitle);
        v("rankTitleFormat", rankTitleFormat);
        v("placeText", placeText);
        v("rankProgress", rankProgress);
        v("pointsTexts", pointsTexts);
        v("maxPointsText", maxPointsText);
        v("pointsNormalState", pointsNormalState);
        v("pointsMaxState", pointsMaxState);
        v("placeGroup", placeGroup);
        v("rankGroup", rankGroup);
        v("pointsAnimationSound", pointsAnimationSound);
        v("promotionSound", promotionSound);
        v("placeAnimationSound", placeAnimationSound);
    }

    // Authored.
    Engine::Ref<Engine::Image> playerAvatar;
    Engine::Ref<Engine::Text> playerName;
    Engine::Ref<UI::ButtonUI> editButton;
    Engine::Ref<Engine::Image> rankIcon;
    Engine::Ref<Engine::Text> rankTitle;
    std::string rankTitleFormat = "{0}. {1}";
    Engine::Ref<Engine::Text> placeText;
    Engine::Ref<Engine::Slider> rankProgress;
    std::vector<Engine::Ref<Engine::Text>> pointsTexts;
    Engine::Ref<Engine::Text> maxPointsText;
    Engine::Ref<Engine::SceneObject> pointsNormalState;
    Engine::Ref<Engine::SceneObject> pointsMaxState;
    Engine::Ref<Engine::RectTransform> placeGroup;
    Engine::Ref<Engine::RectTransform> rankGroup;
    Audio::AudioID pointsAnimationSound;
    Audio::AudioID promotionSound;
    Audio::AudioID placeAnimationSound;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEditClicked();
    void RefreshName();
    void RefreshAvatar();
    void ShowPoints(float points);
    void ShowPlace(int place);
    void ShowRank(const RankConfig* rank, int number, bool isMax);
    void PlaySound(const Audio::AudioID& sound);

    // A rank with its number and whether it is the last one.
    struct RankStep {
        const RankConfig* rank = nullptr;
        int number = 0;
        bool isMax = true;
    };
    Engine::Routine AnimateInfo();
    void HoldMenuInput(Engine::Ref<UI::Screens::MainMenuScreenUI> menu);
    Engine::Routine AnimatePoints(int stored, int current, RankStep from, RankStep to);
    Engine::Routine AnimatePromotion(RankStep to);
    Engine::Routine AnimatePlace(int storedPlace, int currentPlace);
    void ShowNewRank(Engine::Ref<UI::Screens::MainMenuScreenUI> menu);

    // Runtime.
    bool isInitialized = false;
    Engine::RoutineHandle animation;
};

}  // namespace Morvent::Ranks

#pragma once
// The end of a match: the victory or defeat look by the winning side, one row per participant ordered by
// kills (highest first, equal kills in roster order, so row 0 is the best player and ties list the
// player first), with the winner mark on the winning side's rows. Continue hides it and returns to the
// main menu with its after-match look. Opening it hides the pause screen without running its callback.

#include <memory>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/MatchResultMemberContentUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI::Screens {

class MatchResultsScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        Parameters() = default;
        explicit Parameters(Matchmaking::EMatchMemberTeam winner) : Winner(winner) {}
        Matchmaking::EMatchMemberTeam Winner = Matchmaking::EMatchMemberTeam::Team1;
    };

    void Show(ScreenParametersPtr parameters) override;
    void OnScreenShown() override;

    Engine::SceneObject* VictoryState() const { return victoryState.Get(); }
    Engine::SceneObject* FailState() const { return failState.Get(); }
    const std::vector<Engine::Ref<MatchResultMemberContentUI>>& Members() const { return members; }
    ButtonUI* ContinueButton() const { return continueButton.Get(); }

    template <class V>
    void Fields(V& v) {
        v("victoryState", victoryState);
        v("failState", failState);
        v("members", members);
        v("continueButton", continueButton);
        v("showSound", showSound);
    }

protected:
    void OnCreate() override;

private:
    void FillMembers();
    void OnContinueButtonClicked();

    // Authored.
    Engine::Ref<Engine::SceneObject> victoryState;
    Engine::Ref<Engine::SceneObject> failState;
    std::vector<Engine::Ref<MatchResultMemberContentUI>> members;  // ten rows
    Engine::Ref<ButtonUI> continueButton;
    Audio::AudioID showSound;

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens

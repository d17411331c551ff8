#pragma once
// The new-rank screen, shown by the main menu's player panel after a match that changed the rank: shows
// the number of the rank the current points fall in and pays that rank's Hard reward. The reward is paid
// on every show (the panel shows it once per return to the menu); a jump over several ranks pays the
// rank reached only. The back button hides the screen.

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class NewRankScreenUI : public ScreenUI {
public:
    void Show(ScreenParametersPtr parameters) override;

    template <class V>
    void Fields(V& v) {
        v("rankLevelText", rankLevelText);
        v("rewardValueText", rewardValueText);
        v("backButton", backButton);
        v("showSound", showSound);
    }

    // Authored.
    Engine::Ref<Engine::Text> rankLevelText;
    Engine::Ref<Engine::Text> rewardValueText;
    Engine::Ref<ButtonUI> backButton;
    Audio::AudioID showSound;

protected:
    void OnCreate() override;

private:
    void OnBackClicked() { Hide({}); }
};

}  // namespace Morvent::UI::Screens

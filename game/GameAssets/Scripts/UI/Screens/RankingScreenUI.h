#pragma once
// The ranking: the player's leaderboard place, avatar, name (shown literally, rich text off) and rank
// points, read from the current total when shown. The back button hides the screen.

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class RankingScreenUI : public ScreenUI {
public:
    void Show(ScreenParametersPtr parameters) override;

    template <class V>
    void Fields(V& v) {
        v("backButton", backButton);
        v("playerPlaceText", playerPlaceText);
        v("playerNameText", playerNameText);
        v("playerPointsText", playerPointsText);
        v("playerAvatar", playerAvatar);
    }

    // Authored.
    Engine::Ref<ButtonUI> backButton;
    Engine::Ref<Engine::Text> playerPlaceText;
    Engine::Ref<Engine::Text> playerNameText;
    Engine::Ref<Engine::Text> playerPointsText;
    Engine::Ref<Engine::Image> playerAvatar;

protected:
    void OnCreate() override;

private:
    void OnBackClicked() { Hide({}); }
};

}  // namespace Morvent::UI::Screens

#pragma once
// The reveal of a card just unlocked, shown on top of the card collection. Its continue button hides it;
// its preview tile shows the card of its parameters and takes no taps; soundDelay seconds after the
// screen was created its unlock sound plays (a routine on the screen, so it stops with the screen).
// Show requires a Parameters record with a card.

#include <memory>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardContentUI.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Morvent::UI::Screens {

class NewCardScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        const Cards::CardConfig* Card = nullptr;  // the card to reveal
    };

    void Show(ScreenParametersPtr parameters) override;

    Cards::CardContentUI* PreviewCard() const { return previewCard.Get(); }
    const std::shared_ptr<const Parameters>& ShownParameters() const { return parameters; }

    template <class V>
    void Fields(V& v) {
        v("continueButton", continueButton);
        v("previewCard", previewCard);
        v("unlockSound", unlockSound);
        v("soundDelay", soundDelay);
    }

    // Authored.
    Engine::Ref<ButtonUI> continueButton;
    Engine::Ref<Cards::CardContentUI> previewCard;
    Audio::AudioID unlockSound;
    float soundDelay = 0;  // seconds from the screen's creation to the unlock sound

protected:
    void OnCreate() override;

private:
    Engine::Routine PlayUnlockSound();
    void OnContinueClicked() { Hide({}); }

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens

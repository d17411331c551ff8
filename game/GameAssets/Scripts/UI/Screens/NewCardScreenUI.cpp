/*
 * Two independent paths run here: OnCreate wires the button and starts the delayed sound, while
 * Show supplies the card for the preview. The sound routine does not read the parameters, so it
 * plays even when Show was given no card.
 */
#include "GameAssets/Scripts/UI/Screens/NewCardScreenUI.h"

#include <utility>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Global.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::UI::Screens::NewCardScreenUI)

namespace Morvent::UI::Screens {

void NewCardScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (continueButton) continueButton->Clicked.Add(this, &NewCardScreenUI::OnContinueClicked);
    if (previewCard) previewCard->DisableClicking();
    Engine::StartRoutine(this, PlayUnlockSound());
}

Engine::Routine NewCardScreenUI::PlayUnlockSound() {
    co_await Engine::Wait::Seconds(soundDelay);
    if (!unlockSound.IsValid()) co_return;
    // The manager is looked up after the wait, so the one present at that moment is used; with
    // none, the sound is skipped.
    if (Audio::AudioManager* audio = Global::AudioManager()) audio->Play(unlockSound);
}

void NewCardScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    // The record is tested before its Card is read. On failure the preview keeps its earlier
    // content and the continue button still works.
    if (!parameters || !parameters->Card) {
        Engine::Log::Error(
            "NewCardScreenUI shown without a card: pass a NewCardScreenUI::Parameters whose Card is the "
            "card unlocked.");
        return;
    }
    if (previewCard) previewCard->SetCard(parameters->Card);
}

}  // namespace Morvent::UI::Screens

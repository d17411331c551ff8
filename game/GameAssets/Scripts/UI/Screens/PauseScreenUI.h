#pragma once
// The pause overlay of the gameplay screen; the match goes on beneath it. Resume and quit only choose the
// callback to run and hide the screen: the chosen callback runs once the hide animation has ended. Hidden
// by anything else (the card choice or the match results opening) it runs no callback. Settings opens the
// settings popup over it; the pause screen stays open beneath.

#include <functional>
#include <memory>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/ObjectReference.h"

namespace Morvent::UI::Screens {

class PauseScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        Parameters() = default;
        Parameters(std::function<void()> resume, std::function<void()> quit)
            : Resume(std::move(resume)), Quit(std::move(quit)) {}
        std::function<void()> Resume;
        std::function<void()> Quit;  // leaves the match
    };

    void Show(ScreenParametersPtr parameters) override;
    void OnScreenHidden() override;

    ButtonUI* ResumeButton() const { return resumeButton.Get(); }
    ButtonUI* QuitButton() const { return quitButton.Get(); }
    ButtonUI* SettingsButton() const { return settingsButton.Get(); }

    template <class V>
    void Fields(V& v) {
        v("resumeButton", resumeButton);
        v("quitButton", quitButton);
        v("settingsButton", settingsButton);
    }

protected:
    void OnCreate() override;

private:
    void OnResumeButtonClicked();
    void OnQuitButtonClicked();
    void OnSettingsButtonClicked();

    // Authored.
    Engine::Ref<ButtonUI> resumeButton;
    Engine::Ref<ButtonUI> quitButton;
    Engine::Ref<ButtonUI> settingsButton;

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
    std::function<void()> exitCallback;  // chosen by the last button pressed
};

}  // namespace Morvent::UI::Screens

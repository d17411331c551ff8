#pragma once
// The settings popup: switches for sound effects, music and vibration. Opened from the main menu and from
// the pause screen of a match. Each change takes effect and is stored at once (the sound service stores
// the sound and music switches, the progress record the vibration switch); closing changes nothing more.

#include "GameAssets/Scripts/UI/PopupUI.h"
#include "GameAssets/Scripts/UI/ToggleUI.h"
#include "engine/core/Object.h"

namespace Morvent::UI::Screens {

class SettingsPopupUI : public PopupUI {
public:
    template <class V>
    void Fields(V& v) {
        PopupUI::Fields(v);
        v("soundsToggle", soundsToggle);
        v("musicToggle", musicToggle);
        v("vibrationsToggle", vibrationsToggle);
    }

    // Authored.
    Engine::Ref<ToggleUI> soundsToggle;
    Engine::Ref<ToggleUI> musicToggle;
    Engine::Ref<ToggleUI> vibrationsToggle;

protected:
    // Shows the current switches without raising the toggles' events, then follows the toggles.
    void OnCreate() override;

private:
    void OnValueChangedSound(bool value);
    void OnValueChangedMusic(bool value);
    void OnValueChangedVibration(bool value);
};

}  // namespace Morvent::UI::Screens

/*
 * Joins three on/off switches to the stored settings: creation copies the current values into the
 * toggles, and from then on each flip is written straight back. Sound and music go through the
 * audio service when there is one and otherwise directly to the saves manager, while vibration is
 * read from and written to the saves manager alone.
 */
#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::SettingsPopupUI)

namespace Morvent::UI::Screens {

void SettingsPopupUI::OnCreate() {
    PopupUI::OnCreate();
    Audio::AudioManager* audio = Global::AudioManager();
    Saves::SavesManager& saves = Global::SavesManager();
    // Without the sound service (a scene without the boot scene's services) the stored switches are shown.
    if (soundsToggle) soundsToggle->SetState(audio ? audio->IsSoundsEnabled() : saves.IsSoundsEnabled());
    if (musicToggle) musicToggle->SetState(audio ? audio->IsMusicEnabled() : saves.IsMusicEnabled());
    if (vibrationsToggle) vibrationsToggle->SetState(saves.IsVibrationEnabled());
    // Each reference is tested again because a toggle may be left unset; the popup then works with
    // the switches it has.
    if (soundsToggle) soundsToggle->StateChanged.Add(this, &SettingsPopupUI::OnValueChangedSound);
    if (musicToggle) musicToggle->StateChanged.Add(this, &SettingsPopupUI::OnValueChangedMusic);
    if (vibrationsToggle) vibrationsToggle->StateChanged.Add(this, &SettingsPopupUI::OnValueChangedVibration);
}

void SettingsPopupUI::OnValueChangedSound(bool value) {
    if (Audio::AudioManager* audio = Global::AudioManager()) {
        audio->SetSoundsEnabled(value);
    } else {
        Global::SavesManager().SetSoundEnabled(value);
    }
}

void SettingsPopupUI::OnValueChangedMusic(bool value) {
    if (Audio::AudioManager* audio = Global::AudioManager()) {
        audio->SetMusicEnabled(value);
    } else {
        Global::SavesManager().SetMusicEnabled(value);
    }
}

void SettingsPopupUI::OnValueChangedVibration(bool value) {
    Global::SavesManager().SetVibrationEnabled(value);
}

}  // namespace Morvent::UI::Screens

// The settings popup on its authored template: the toggles start at the current switches and each flip
// reaches the sound service or the progress record at once.

#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"

#include <gtest/gtest.h>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"

using Morvent::Saves::SavesManager;
using Morvent::UI::Screens::SettingsPopupUI;

namespace {

void Flip(Morvent::UI::ToggleUI* toggle) {
    Morvent::UI::ButtonUI* button = nullptr;
    for (Morvent::UI::ButtonUI* b : toggle->Owner()->GetComponentsInChildren<Morvent::UI::ButtonUI>(true))
        button = b;
    ASSERT_NE(button, nullptr);
    button->Clicked.Invoke();
}

}  // namespace

TEST_F(MenuTest, TheSettingsTogglesStartAtTheCurrentSwitchesAndEachFlipIsAppliedAndStoredAtOnce) {
    audio->SetMusicEnabled(false);
    SavesManager::Instance().SetVibrationEnabled(true);
    SettingsPopupUI* popup = ui->ShowScreen<SettingsPopupUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->soundsToggle->State());
    EXPECT_FALSE(popup->musicToggle->State());
    EXPECT_TRUE(popup->vibrationsToggle->State());

    Flip(popup->soundsToggle.Get());
    Flip(popup->musicToggle.Get());
    Flip(popup->vibrationsToggle.Get());
    EXPECT_FALSE(audio->IsSoundsEnabled());
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_FALSE(SavesManager::Instance().IsVibrationEnabled());

    // A new run reads the stored switches.
    SavesManager::Unload();
    SavesManager::UseStore(progress.Store());
    EXPECT_FALSE(SavesManager::Instance().IsSoundsEnabled());
    EXPECT_TRUE(SavesManager::Instance().IsMusicEnabled());
    EXPECT_FALSE(SavesManager::Instance().IsVibrationEnabled());

    FinishAnimations();
    FindButton(popup, "CloseButton")->Clicked.Invoke();
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<SettingsPopupUI>(), nullptr);
}

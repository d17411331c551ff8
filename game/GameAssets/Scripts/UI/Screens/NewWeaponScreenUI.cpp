/*
 * OnCreate schedules the sound, effect and button steps, and Show fills in the title and the 3-D
 * preview. The two do not wait for each other: the scheduled steps read only authored fields, so
 * the continue button still appears when Show returns early for want of a weapon.
 */
#include "GameAssets/Scripts/UI/Screens/NewWeaponScreenUI.h"

#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponRenderScene.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::UI::Screens::NewWeaponScreenUI)

namespace Morvent::UI::Screens {

void NewWeaponScreenUI::OnCreate() {
    ScreenUI::OnCreate();
    if (continueButton) continueButton->Clicked.Add(this, &NewWeaponScreenUI::OnContinueClicked);
    // The steps run on the boot scene's routine holder, which outlives the screen: each checks that the
    // screen still exists.
    const Engine::Ref<NewWeaponScreenUI> self(this);
    // The three delays run side by side, not in a chain: delays of 1, 2 and 3 seconds fire at 1, 2
    // and 3 seconds, not at 1, 3 and 6. Each lambda copies self, because the local is gone when
    // OnCreate returns.
    RoutinesHolder::InvokeAfterDelay(soundDelay, [self] {
        if (self.IsAlive()) self->unlockSound.Play();
    });
    RoutinesHolder::InvokeAfterDelay(vfxDelay, [self] {
        if (self.IsAlive() && self->vfx) self->vfx->SetActive(true);
    });
    RoutinesHolder::InvokeAfterDelay(appearButtonDelay, [self] {
        if (self.IsAlive() && self->buttonRoot) self->buttonRoot->SetActive(true);
    });
}

void NewWeaponScreenUI::Show(ScreenParametersPtr shownWith) {
    ScreenUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    const Weapons::WeaponConfig* weapon = parameters ? parameters->Weapon : nullptr;
    if (weapon == nullptr) {
        Engine::Log::Error(
            "NewWeaponScreenUI shown without a weapon: pass a NewWeaponScreenUI::Parameters with the weapon "
            "bought. The reveal shows no weapon.");
        return;
    }
    // A dynamic_cast of null gives null, so an unset loader, an absent scene and a scene of
    // another type all end in the error branch below.
    auto* scene = renderSceneLoader
                      ? dynamic_cast<Weapons::WeaponRenderScene*>(renderSceneLoader->GetRenderScene())
                      : nullptr;
    if (scene != nullptr) {
        // The weapon is set before the animation starts, so the unlock plays on the bought model.
        scene->SetWeapon(weapon->ID());
        scene->AnimateUnlock();
    } else {
        Engine::Log::Error(Owner()->Name() +
                           ": the preview loader holds no WeaponRenderScene; the reveal shows no model.");
    }
    if (titleText) titleText->SetText(weapon->Title());
}

}  // namespace Morvent::UI::Screens

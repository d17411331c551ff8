/*
 * Fills a weapon slot from values passed in by the caller; each setter skips its widget when the
 * reference is unset, and no ammunition count is stored.
 */
#include "GameAssets/Scripts/UI/WeaponPanel.h"

#include <string>

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::Screens::WeaponPanel)

namespace Morvent::UI::Screens {

void WeaponPanel::Init(std::shared_ptr<Engine::Sprite> sprite, int ammoInWeapon, int allAmmo) {
    if (Engine::Image* icon = weaponIcon.Get()) icon->SetSprite(std::move(sprite));
    UpdateBullets(ammoInWeapon, allAmmo);
}

void WeaponPanel::UpdateBullets(int ammoInWeapon, int allAmmo) {
    // For example, 12 and 90 are shown as "12/90".
    if (Engine::Text* label = ammoText.Get())
        label->SetText(std::to_string(ammoInWeapon) + "/" + std::to_string(allAmmo));
}

void WeaponPanel::SetSelectState(bool state) {
    if (Engine::SceneObject* look = selectStateImage.Get()) look->SetActive(state);
}

}  // namespace Morvent::UI::Screens

/*
 * Switches preview models and the unlock effect by activating scene objects.
 */
#include "GameAssets/Scripts/Weapons/WeaponRenderScene.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Weapons::WeaponRenderScene)

namespace Morvent::Weapons {

void WeaponRenderScene::SetWeapon(int id) {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        // Id 3 activates entry 2; id 0 matches nothing, and unset entries are skipped.
        if (weapons[i]) weapons[i]->SetActive(static_cast<int>(i) + 1 == id);
    }
}

void WeaponRenderScene::AnimateUnlock() {
    if (animationObject) animationObject->SetActive(true);
}

}  // namespace Morvent::Weapons

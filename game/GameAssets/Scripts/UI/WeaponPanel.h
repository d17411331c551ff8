#pragma once
// An older weapon slot widget: the weapon's picture, its ammunition as "magazine/total" and a selection
// look. Nothing in the game creates it; the framework's weapon HUD shows the carried weapon.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class WeaponPanel : public Engine::Component {
public:
    WeaponPanel() { SkipFrameCalls(); }

    // The picture, then UpdateBullets.
    void Init(std::shared_ptr<Engine::Sprite> sprite, int ammoInWeapon, int allAmmo);
    // The ammunition label: "{ammoInWeapon}/{allAmmo}".
    void UpdateBullets(int ammoInWeapon, int allAmmo);
    void SetSelectState(bool state);

    template <class V>
    void Fields(V& v) {
        v("weaponIcon", weaponIcon);
        v("ammoText", ammoText);
        v("selectStateImage", selectStateImage);
    }

private:
    // Authored.
    Engine::Ref<Engine::Image> weaponIcon;
    Engine::Ref<Engine::Text> ammoText;
    Engine::Ref<Engine::SceneObject> selectStateImage;
};

}  // namespace Morvent::UI::Screens

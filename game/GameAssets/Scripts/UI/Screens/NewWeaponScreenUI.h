#pragma once
// The new-weapon reveal, shown by the weapons screen after a purchase: the bought weapon's title and its
// model in the screen's own 3-D preview, which plays the unlock animation. Counted from the screen's
// creation, the unlock sound plays after soundDelay, the unlock effect shows after vfxDelay and the
// continue button (hidden in the template) after appearButtonDelay; continue hides the screen. The
// delayed steps do nothing once the screen is gone.
//
// Show requires a Parameters record with the weapon (logged and shown without a weapon otherwise).

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/RenderScene/RenderSceneLoader.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Morvent::Weapons {
struct WeaponConfig;
}

namespace Morvent::UI::Screens {

class NewWeaponScreenUI : public ScreenUI {
public:
    struct Parameters : ScreenParameters {
        const Weapons::WeaponConfig* Weapon = nullptr;  // the weapon just bought, an item of the bank
    };

    void Show(ScreenParametersPtr parameters) override;

    const std::shared_ptr<const Parameters>& ShownParameters() const { return parameters; }

    template <class V>
    void Fields(V& v) {
        v("continueButton", continueButton);
        v("unlockSound", unlockSound);
        v("vfx", vfx);
        v("buttonRoot", buttonRoot);
        v("soundDelay", soundDelay);
        v("vfxDelay", vfxDelay);
        v("appearButtonDelay", appearButtonDelay);
        v("titleText", titleText);
        v("renderSceneLoader", renderSceneLoader);
    }

    // Authored.
    Engine::Ref<ButtonUI> continueButton;
    Audio::AudioID unlockSound;
    Engine::Ref<Engine::SceneObject> vfx;         // hidden in the template
    Engine::Ref<Engine::SceneObject> buttonRoot;  // holds the continue button; hidden in the template
    float soundDelay = 0;                         // seconds from creation
    float vfxDelay = 0;                           // seconds from creation
    float appearButtonDelay = 0;                  // seconds from creation
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<RenderSceneLoader> renderSceneLoader;

protected:
    void OnCreate() override;

private:
    void OnContinueClicked() { Hide({}); }

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens

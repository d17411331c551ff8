#pragma once
// The weapons shop screen, opened by the main menu without parameters: the weapon tiles laid out in the
// template, the stat bars and live 3-D preview of the weapon tapped last, the choice of the weapon taken
// into matches and the button that buys the next weapon of the selling order (or says which rank it
// needs). The preview is the loader's own instance of the weapon preview scene.
//
// - Showing taps the tile of the selected weapon, so its preview, stats and selection mark show.
// - A tap previews the tile's weapon (title, the three stats as bar value and plain number, the model);
//   it also selects the weapon for matches, saved at once, when the tile is primary and the weapon is
//   owned. Any other tap leaves the selection as it was.
// - The unlock button, at creation and after each purchase: hidden when nothing is left to sell; hidden
//   with the rank text written when the player's rank is below the next purchase's; otherwise it shows
//   the price in short form and takes taps while the Hard balance covers it. Once hidden it stays hidden
//   on this screen instance.
// - A purchase buys the next weapon, updates the button, taps the bought weapon's tile (selecting it when
//   primary) and opens the new-weapon reveal with it.

#include <string>
#include <vector>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/RenderScene/RenderSceneLoader.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "GameAssets/Scripts/Weapons/WeaponContentUI.h"
#include "GameAssets/Scripts/Weapons/WeaponRenderScene.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Morvent::UI::Screens {

class WeaponsScreenUI : public ScreenUI {
public:
    void Show(ScreenParametersPtr parameters) override;

    // The weapon tutorial focuses it.
    ButtonUI* UnlockButton() const { return unlockButton.Get(); }
    // The preview scene taken from the loader at the show, or nullptr.
    Weapons::WeaponRenderScene* WeaponRenderScene() const { return weaponRenderScene.Get(); }
    // The tile showing the selection mark, or nullptr.
    Weapons::WeaponContentUI* LastSelectedWeapon() const { return lastSelectedWeapon.Get(); }
    // The first tile of weapon `id`, or nullptr.
    Weapons::WeaponContentUI* FindTile(int id) const;

    void OnWeaponClicked(Weapons::WeaponContentUI* tile);
    void OnUnlockButtonClicked();

    // `format` with every "{0}" replaced by `rank`.
    static std::string FormatRankNeed(const std::string& format, int rank);

    template <class V>
    void Fields(V& v) {
        v("backButton", backButton);
        v("renderSceneLoader", renderSceneLoader);
        v("title", title);
        v("damageSlider", damageSlider);
        v("damageText", damageText);
        v("fireRateSlider", fireRateSlider);
        v("fireRateText", fireRateText);
        v("accuracySlider", accuracySlider);
        v("accuracyText", accuracyText);
        v("weapons", weapons);
        v("unlockButton", unlockButton);
        v("unlockPriceText", unlockPriceText);
        v("rankNeedText", rankNeedText);
        v("rankNeedTextFormat", rankNeedTextFormat);
    }

    // Authored.
    Engine::Ref<ButtonUI> backButton;
    Engine::Ref<RenderSceneLoader> renderSceneLoader;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Slider> damageSlider;
    Engine::Ref<Engine::Text> damageText;
    Engine::Ref<Engine::Slider> fireRateSlider;
    Engine::Ref<Engine::Text> fireRateText;
    Engine::Ref<Engine::Slider> accuracySlider;
    Engine::Ref<Engine::Text> accuracyText;
    std::vector<Engine::Ref<Weapons::WeaponContentUI>> weapons;  // the tiles
    Engine::Ref<ButtonUI> unlockButton;
    Engine::Ref<Engine::Text> unlockPriceText;
    Engine::Ref<Engine::Text> rankNeedText;
    std::string rankNeedTextFormat;  // "{0}": the required rank number

protected:
    void OnCreate() override;

private:
    void OnBackClicked() { Hide({}); }
    void UpdateUnlockButton();
    void Preview(int id);
    static void ShowStat(Engine::Slider* slider, Engine::Text* text, int value);

    // Runtime.
    Engine::Ref<Weapons::WeaponRenderScene> weaponRenderScene;
    Engine::Ref<Weapons::WeaponContentUI> lastSelectedWeapon;
};

}  // namespace Morvent::UI::Screens

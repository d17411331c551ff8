#pragma once
// The popup of one talent node, opened by a tap on the node in the tree: the type's title, description,
// icon and price, and the purchase button, which takes taps exactly while the node can be bought. A
// purchase buys the node (records, spends, raises TalentPurchased, so the tree below refreshes), plays
// the general purchase sound and hides the popup. The shine effect on the purchase button is switched
// off at creation and on once the popup has finished appearing. Show requires a Parameters record with
// the id of a configured node.

#include <memory>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/PopupUI.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHighlightEffect.h"

namespace Morvent::UI::Screens {

class TalentNodePopupUI : public PopupUI {
public:
    struct Parameters : ScreenParameters {
        int TalentID = 0;  // the node shown
    };

    void Show(ScreenParametersPtr parameters) override;
    void OnScreenShown() override;

    // The talent tutorial focuses it.
    ButtonUI* PurchaseButton() const { return purchaseButton.Get(); }
    const std::shared_ptr<const Parameters>& ShownParameters() const { return parameters; }

    template <class V>
    void Fields(V& v) {
        PopupUI::Fields(v);
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("icon", icon);
        v("purchaseButton", purchaseButton);
        v("priceText", priceText);
        v("uiEffect", uiEffect);
    }

    // Authored.
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<ButtonUI> purchaseButton;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::UiHighlightEffect> uiEffect;

protected:
    void OnCreate() override;

private:
    void OnPurchaseClicked();

    // Runtime.
    std::shared_ptr<const Parameters> parameters;
};

}  // namespace Morvent::UI::Screens

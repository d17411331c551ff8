/*
 * Show resolves the talent id to its texts, price and purchase state, and a tap on the button
 * passes the same id to TalentsManager. The parameters kept by Show link the two steps. The
 * highlight effect follows its own path, from OnCreate to OnScreenShown, whatever node was found.
 */
#include "GameAssets/Scripts/UI/Screens/TalentNodePopupUI.h"

#include <string>
#include <utility>

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::UI::Screens::TalentNodePopupUI)

namespace Morvent::UI::Screens {

void TalentNodePopupUI::OnCreate() {
    PopupUI::OnCreate();
    if (uiEffect) uiEffect->SetEnabled(false);
}

void TalentNodePopupUI::Show(ScreenParametersPtr shownWith) {
    PopupUI::Show(shownWith);
    parameters = std::dynamic_pointer_cast<const Parameters>(shownWith);
    const Talents::TalentsParameters* talents = Global::TalentsParameters();
    // The lookup goes from id to node to info, and a null at any step carries through to the
    // single check on info. A non-null node implies that talents is non-null, so the next line can
    // use it unchecked.
    const Talents::TalentNode* node =
        parameters && talents ? talents->GetNode(parameters->TalentID) : nullptr;
    const Talents::TalentInfo* info = node ? talents->GetInfo(node->Talent) : nullptr;
    if (!info) {
        Engine::Log::Error(
            "TalentNodePopupUI shown without a configured node: pass a TalentNodePopupUI::Parameters whose "
            "TalentID names a node of Parameters/TalentsParameters with an info. Nothing can be bought.");
        // The click handler is added only further down, so on this path the button is disabled and
        // also has no purchase attached.
        if (purchaseButton) purchaseButton->SetInteractable(false);
        return;
    }
    if (titleText) titleText->SetText(info->Title);
    if (descriptionText) descriptionText->SetText(info->Description);
    if (icon) icon->SetSprite(info->IconSprite());
    if (priceText) priceText->SetText(IntegerFormatter::FormatToShort(info->Price));
    if (purchaseButton) {
        // Whether the node can be bought is evaluated once, here; the button is not updated if
        // that changes while the popup is open.
        purchaseButton->SetInteractable(Global::TalentsManager().CanPurchase(parameters->TalentID));
        purchaseButton->Clicked.Add(this, &TalentNodePopupUI::OnPurchaseClicked);
    }
}

void TalentNodePopupUI::OnScreenShown() {
    PopupUI::OnScreenShown();
    if (uiEffect) uiEffect->SetEnabled(true);
}

void TalentNodePopupUI::OnPurchaseClicked() {
    if (!parameters) return;
    Global::TalentsManager().Purchase(parameters->TalentID);
    const GeneralParameters* general = Global::GeneralParameters();
    // The sound is optional: missing general parameters, an invalid sound id or an absent audio
    // manager skip only the playback, and the popup still hides.
    if (general && general->PurchaseTalentSound().IsValid()) {
        if (Audio::AudioManager* audio = Global::AudioManager()) audio->Play(general->PurchaseTalentSound());
    }
    Hide({});
}

}  // namespace Morvent::UI::Screens

/*
 * Binds one hand-placed widget to its talent node. Creation resolves the node and its info, fills
 * in the fixed texts and draws the first state; after that, each TalentPurchased event heard while
 * enabled redraws the state from TalentsManager. A tap only opens the popup with the node's id and
 * buys nothing itself.
 */
#include "GameAssets/Scripts/Talents/TalentNodeContentUI.h"

#include <memory>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Talents/TalentsParameters.h"
#include "GameAssets/Scripts/UI/Screens/TalentNodePopupUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::Talents::TalentNodeContentUI)

namespace Morvent::Talents {

void TalentNodeContentUI::OnCreate() {
    const TalentsParameters* parameters = Global::TalentsParameters();
    const TalentNode* node = parameters ? parameters->GetNode(id) : nullptr;
    const TalentInfo* info = node ? parameters->GetInfo(node->Talent) : nullptr;
    // One test covers three faults: no parameters asset, no node with this id, or no info for its
    // type. Each leaves info null.
    if (!info) {
        Engine::Log::Error("TalentNodeContentUI '" + Owner()->Name() + "': no talent node " +
                           std::to_string(id) +
                           " with an info in Parameters/TalentsParameters; the widget stays blank.");
        return;
    }
    // Must be set before UpdateState below, which returns at once while it is false.
    hasNode = true;
    if (icon) icon->SetSprite(info->IconSprite());
    if (title) title->SetText(info->Title);
    if (description) description->SetText(info->ShortDescription);
    if (button) button->Clicked.Add(this, &TalentNodeContentUI::OnClicked);
    UpdateState();
}

void TalentNodeContentUI::OnEnable() {
    EventBus::TalentPurchased.AddListener(this, &TalentNodeContentUI::UpdateState);
}

void TalentNodeContentUI::OnDisable() {
    EventBus::TalentPurchased.RemoveListener(this, &TalentNodeContentUI::UpdateState);
}

void TalentNodeContentUI::UpdateState() {
    // A blank widget has no node to show a state of.
    if (!hasNode) return;
    TalentsManager& talents = Global::TalentsManager();
    const ETalentState state = talents.GetNodeState(id);
    if (inactiveState) inactiveState->SetActive(state == ETalentState::Inactive);
    if (readyState) readyState->SetActive(state == ETalentState::Ready);
    if (purchasedState) purchasedState->SetActive(state == ETalentState::Purchased);
    // The button follows the state and the alert follows the balance as well. With 100 Hard and
    // two Ready nodes at 60 each, both show the alert; buying one leaves 40, so the other loses
    // its alert but still takes taps and can open its popup.
    if (button) button->SetInteractable(state == ETalentState::Ready);
    if (alertObject) alertObject->SetActive(talents.CanPurchase(id));
}

void TalentNodeContentUI::OnClicked() {
    UI::UIController* ui = Global::UIController();
    if (!ui) return;
    auto parameters = std::make_shared<UI::Screens::TalentNodePopupUI::Parameters>();
    parameters->TalentID = id;
    ui->ShowScreen<UI::Screens::TalentNodePopupUI>(parameters);
}

}  // namespace Morvent::Talents

/*
 * Builds the step lists that the flow base walks through. A focus step looks its screen up once,
 * when it executes, and finishes at once if there is none, so each list puts a wait before the
 * focus on a newly opened screen. The base asks for the list again at every step and picks by
 * index, so a list must keep the same length and order between calls.
 */
#include "GameAssets/Scripts/Tutorials/TutorialImplementations.h"

#include <memory>

#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewRankScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentNodePopupUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"

namespace Morvent::Tutorials {

using UI::ButtonUI;
using UI::Screens::CardsScreenUI;
using UI::Screens::MainMenuScreenUI;
using UI::Screens::NewRankScreenUI;
using UI::Screens::TalentNodePopupUI;
using UI::Screens::TalentsScreenUI;
using UI::Screens::WeaponsScreenUI;

namespace {

template <class T>
std::shared_ptr<ITutorialStep> WaitShown() {
    return std::make_shared<WaitForScreenShownTutorialStep<T>>();
}

// Only a hide raised after the step starts counts; a screen that is already hidden does not finish
// it.
template <class T>
std::shared_ptr<ITutorialStep> WaitHidden() {
    return std::make_shared<WaitForScreenHiddenTutorialStep<T>>();
}

// T has to be named at the call, since it cannot be deduced from a lambda. The getter is a plain
// function pointer, so the lambdas must capture nothing.
template <class T>
std::shared_ptr<ITutorialStep> Focus(ButtonUI* (*getter)(T&)) {
    return std::make_shared<FocusOnButtonTutorialStep<T>>(getter, false);
}

}  // namespace

TutorialFlowBase::Steps StartMatchTutorialImplementation::TutorialSteps() const {
    return {WaitShown<MainMenuScreenUI>(),
            Focus<MainMenuScreenUI>([](MainMenuScreenUI& menu) { return menu.StartButton(); })};
}

// The click on the cards button finishes its step after the menu's own handlers, so the cards
// screen may be open by then; the wait accepts that as well as a later show.
TutorialFlowBase::Steps UnlockCardTutorialImplementation::TutorialSteps() const {
    return {WaitShown<MainMenuScreenUI>(),
            Focus<MainMenuScreenUI>([](MainMenuScreenUI& menu) { return menu.CardsButton(); }),
            WaitShown<CardsScreenUI>(),
            Focus<CardsScreenUI>([](CardsScreenUI& cards) { return cards.UnlockButton(); })};
}

// The talent tree needs two presses, first the node and then the purchase in its popup, hence two
// more steps than the weapon flow.
TutorialFlowBase::Steps PurchaseTalentTutorialImplementation::TutorialSteps() const {
    return {WaitHidden<NewRankScreenUI>(),
            Focus<MainMenuScreenUI>([](MainMenuScreenUI& menu) { return menu.TalentsButton(); }),
            WaitShown<TalentsScreenUI>(),
            Focus<TalentsScreenUI>([](TalentsScreenUI& tree) { return tree.GetFirstNodeButton(); }),
            WaitShown<TalentNodePopupUI>(),
            Focus<TalentNodePopupUI>([](TalentNodePopupUI& popup) { return popup.PurchaseButton(); })};
}

TutorialFlowBase::Steps PurchaseWeaponTutorialImplementation::TutorialSteps() const {
    return {WaitHidden<NewRankScreenUI>(),
            Focus<MainMenuScreenUI>([](MainMenuScreenUI& menu) { return menu.WeaponsButton(); }),
            WaitShown<WeaponsScreenUI>(),
            Focus<WeaponsScreenUI>([](WeaponsScreenUI& shop) { return shop.UnlockButton(); })};
}

}  // namespace Morvent::Tutorials

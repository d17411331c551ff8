#pragma once
// The four tutorial flows and their steps:
//
// | flow           | steps in order                                                                   |
// |----------------|----------------------------------------------------------------------------------|
// | StartMatch     | main menu shown; focus its start button                                          |
// | UnlockCard     | main menu shown; focus its cards button; cards screen shown; focus its unlock     |
// |                | button                                                                           |
// | PurchaseTalent | new-rank screen hidden; focus the main menu's talents button; talent screen       |
// |                | shown; focus its first node's button; node popup shown; focus its purchase button |
// | PurchaseWeapon | new-rank screen hidden; focus the main menu's weapons button; weapons screen       |
// |                | shown; focus its unlock button                                                   |
//
// The two purchase tutorials open with a wait for the new-rank screen to close: started at a main-menu
// show after a match that raised the rank, they wait for the rank screen of the menu's rank animation;
// started by the completion of another tutorial, for the next rank screen.

#include "GameAssets/Scripts/Tutorials/TutorialFlowBase.h"

namespace Morvent::Tutorials {

class StartMatchTutorialImplementation final : public TutorialFlowBase {
public:
    ETutorialType TutorialType() const override { return ETutorialType::StartMatch; }
    Steps TutorialSteps() const override;
};

class UnlockCardTutorialImplementation final : public TutorialFlowBase {
public:
    ETutorialType TutorialType() const override { return ETutorialType::UnlockCard; }
    Steps TutorialSteps() const override;
};

class PurchaseTalentTutorialImplementation final : public TutorialFlowBase {
public:
    ETutorialType TutorialType() const override { return ETutorialType::PurchaseTalent; }
    Steps TutorialSteps() const override;
};

class PurchaseWeaponTutorialImplementation final : public TutorialFlowBase {
public:
    ETutorialType TutorialType() const override { return ETutorialType::PurchaseWeapon; }
    Steps TutorialSteps() const override;
};

}  // namespace Morvent::Tutorials

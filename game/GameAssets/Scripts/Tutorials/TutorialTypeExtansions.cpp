/*
 * Maps a tutorial type to its saved completion, its watcher and its flow. Completion is read and
 * written through the saves manager, with no copy kept here. The two factories switch over the
 * same four values, so a new type needs a case in both.
 */
#include "GameAssets/Scripts/Tutorials/TutorialTypeExtansions.h"

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialImplementations.h"
#include "GameAssets/Scripts/Tutorials/TutorialStartConditions.h"

namespace Morvent::Tutorials {

bool TutorialTypeExtansions::IsCompleted(ETutorialType type) {
    return Global::SavesManager().TutorialsData().IsCompleted(type);
}

// Called by TutorialFlowBase::RunTutorial before the first step, so a tutorial that is broken off
// midway still counts as completed.
void TutorialTypeExtansions::SetCompleted(ETutorialType type) {
    Global::SavesManager().TutorialsData().CompleteTutorial(type);
}

// The watcher listens from its constructor on, so the caller must keep the pointer: dropping it
// unsubscribes the watcher at once.
std::unique_ptr<TutorialStartConditionsBase> TutorialTypeExtansions::GetStartConditions(ETutorialType type) {
    switch (type) {
        case ETutorialType::StartMatch:
            return std::make_unique<StartMatchTutorialStartConditions>();
        case ETutorialType::UnlockCard:
            return std::make_unique<UnlockCardTutorialStartConditions>();
        case ETutorialType::PurchaseTalent:
            return std::make_unique<PurchaseTalentTutorialStartConditions>();
        case ETutorialType::PurchaseWeapon:
            return std::make_unique<PurchaseWeaponTutorialStartConditions>();
    }
    // Reached only by a value outside the enumerators, such as an integer 4 cast to the type.
    return nullptr;
}

// Returns a shared_ptr because the flow calls shared_from_this while it runs; make_shared sets
// that up.
std::shared_ptr<TutorialFlowBase> TutorialTypeExtansions::GetImplementation(ETutorialType type) {
    switch (type) {
        case ETutorialType::StartMatch:
            return std::make_shared<StartMatchTutorialImplementation>();
        case ETutorialType::UnlockCard:
            return std::make_shared<UnlockCardTutorialImplementation>();
        case ETutorialType::PurchaseTalent:
            return std::make_shared<PurchaseTalentTutorialImplementation>();
        case ETutorialType::PurchaseWeapon:
            return std::make_shared<PurchaseWeaponTutorialImplementation>();
    }
    return nullptr;
}

}  // namespace Morvent::Tutorials

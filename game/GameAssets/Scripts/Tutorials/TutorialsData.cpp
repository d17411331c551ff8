/*
 * Looks a type up by a linear search of the list, and records a new one by appending it before the
 * save, so that the save already includes it.
 */
#include "GameAssets/Scripts/Tutorials/TutorialsData.h"

#include <algorithm>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"

namespace Morvent::Tutorials {

bool TutorialsData::IsCompleted(ETutorialType type) const {
    return std::find(completedTutorials.begin(), completedTutorials.end(), type) != completedTutorials.end();
}

void TutorialsData::CompleteTutorial(ETutorialType type) {
    completedTutorials.push_back(type);
    Global::SavesManager().Save();
}

}  // namespace Morvent::Tutorials

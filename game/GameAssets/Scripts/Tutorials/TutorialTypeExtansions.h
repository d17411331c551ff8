#pragma once
// Operations on ETutorialType: its saved completion (through the progress record's tutorialsData), and
// the creation of its start-condition watcher and of its flow (nullptr for a value outside the four).

#include <memory>

#include "GameAssets/Scripts/Tutorials/ETutorialType.h"

namespace Morvent::Tutorials {

class TutorialStartConditionsBase;
class TutorialFlowBase;

class TutorialTypeExtansions {
public:
    TutorialTypeExtansions() = delete;

    static bool IsCompleted(ETutorialType type);
    // Records the type as completed and saves the progress record.
    static void SetCompleted(ETutorialType type);
    // A new watcher (subscribed to ScreenShow), or nullptr.
    static std::unique_ptr<TutorialStartConditionsBase> GetStartConditions(ETutorialType type);
    // A new flow, or nullptr.
    static std::shared_ptr<TutorialFlowBase> GetImplementation(ETutorialType type);
};

}  // namespace Morvent::Tutorials

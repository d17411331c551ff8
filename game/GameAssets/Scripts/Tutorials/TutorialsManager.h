#pragma once
// The tutorials service (Global::TutorialsManager): at most one tutorial runs at a time, each runs at most
// once per installation (recorded as completed when it starts). A plain service created on first use and
// initialised once at start-up, after the progress record.
//
// A tutorial type is waiting (its watcher listens to main-menu shows), running (its flow is the current
// tutorial) or done (recorded; no watcher, no flow).
// - Initialize: a watcher for every type not completed, in declared order.
// - A watcher's conditions met: an already completed type only loses its watcher; with a tutorial running
//   the event is ignored (so when several are due at once the lowest type wins and the others wait for
//   their next chance); otherwise the type's flow becomes the current tutorial and RunTutorial starts it.
// - RunTutorial asks the watcher again: when its condition still holds the watcher is released and the
//   flow runs; otherwise the flow is dropped and the watcher stays for a later show.
// - On completion the remaining watchers are asked in declared order and the first that holds starts at
//   once, without waiting for a main-menu show.
//
// Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "GameAssets/Scripts/Common/Singleton.h"
#include "GameAssets/Scripts/Tutorials/ETutorialType.h"
#include "GameAssets/Scripts/Tutorials/TutorialFlowBase.h"
#include "GameAssets/Scripts/Tutorials/TutorialStartConditionsBase.h"
#include "GameAssets/Scripts/Tutorials/TutorialsData.h"
#include "engine/core/Event.h"

namespace Morvent::Tutorials {

class TutorialsManager : public Singleton<TutorialsManager> {
public:
    ~TutorialsManager();

    // Creates the watchers of the tutorials not yet completed. A second call does nothing.
    void Initialize();

    // The progress record's tutorialsData.
    TutorialsData& Data() const;
    // The running flow, or nullptr.
    TutorialFlowBase* CurrentTutorial() const { return currentTutorial.get(); }
    // The watcher of a waiting type, or nullptr.
    TutorialStartConditionsBase* GetStartConditions(ETutorialType type) const;

private:
    friend class Singleton<TutorialsManager>;
    TutorialsManager() = default;

    struct Watcher {
        std::unique_ptr<TutorialStartConditionsBase> conditions;
        Engine::Event<ETutorialType>::Token token = 0;  // OnTutorialStartConditionsAreMet on ConditionsMet
    };

    void OnTutorialStartConditionsAreMet(ETutorialType type);
    void RunTutorial();
    void ReleaseTutorialStartConditions(ETutorialType type);
    void OnCurrentTutorialIsCompleted();

    // Runtime.
    bool initialized = false;
    std::map<ETutorialType, Watcher> tutorialsStartConditions;  // the waiting types, in declared order
    // Released watchers are kept, disposed, for the life of the service: one may be releasing itself
    // from inside its own ConditionsMet raise.
    std::vector<std::unique_ptr<TutorialStartConditionsBase>> releasedStartConditions;
    std::shared_ptr<TutorialFlowBase> currentTutorial;
};

}  // namespace Morvent::Tutorials

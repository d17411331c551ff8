#pragma once
// A tutorial's fixed flow of steps (TutorialSteps.h). RunTutorial stores the completion callback, records
// the tutorial as completed in the progress record (saved at once, before any step runs) and runs the
// first step. RunNextStep moves the index on before it executes the step, so a step that is done at once
// passes straight on to the next one; after the last step the completion callback runs.
//
// A step that can no longer finish (a focus step whose screen went away) ends the flow: that step is
// disposed, no later step runs, and the completion callback runs, so the manager is free for the
// tutorials after it. The completion callback runs at most once.
//
// Flows are held by shared pointers: a flow keeps itself alive while one of its calls runs, so the
// manager may drop it from the completion callback. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "GameAssets/Scripts/Tutorials/ETutorialType.h"
#include "GameAssets/Scripts/Tutorials/TutorialSteps.h"

namespace Morvent::Tutorials {

class TutorialFlowBase : public std::enable_shared_from_this<TutorialFlowBase> {
public:
    using Steps = std::vector<std::shared_ptr<ITutorialStep>>;

    virtual ~TutorialFlowBase();

    virtual ETutorialType TutorialType() const = 0;
    // A new list of new step objects on every read.
    virtual Steps TutorialSteps() const = 0;

    void RunTutorial(std::function<void()> completionCallback);
    void RunNextStep();
    // Invokes the completion callback.
    void CompleteTutorial();

    int CurrentStepIndex() const { return currentStepIndex; }
    // The step running now, or nullptr.
    ITutorialStep* CurrentStep() const { return currentStep.get(); }

protected:
    TutorialFlowBase() = default;

private:
    // The running step cannot finish: dispose it and complete the flow.
    void EndEarly();
    void Finish();

    // Runtime.
    std::function<void()> completionCallback;
    int currentStepIndex = 0;
    std::shared_ptr<ITutorialStep> currentStep;
    bool finished = false;
};

}  // namespace Morvent::Tutorials

/*
 * Drives one tutorial from step to step: the finish callback given to a step disposes it and calls
 * RunNextStep, until the list runs out or a step reports that it cannot finish. Both endings meet
 * in Finish. The callbacks compare their step with currentStep, so a late report from an earlier
 * step is dropped.
 */
#include "GameAssets/Scripts/Tutorials/TutorialFlowBase.h"

#include <string>
#include <utility>

#include "GameAssets/Scripts/Tutorials/TutorialTypeExtansions.h"
#include "engine/log/Log.h"

namespace Morvent::Tutorials {

TutorialFlowBase::~TutorialFlowBase() {
    if (currentStep) currentStep->Dispose();
}

void TutorialFlowBase::RunTutorial(std::function<void()> callback) {
    completionCallback = std::move(callback);
    TutorialTypeExtansions::SetCompleted(TutorialType());
    RunNextStep();
}

void TutorialFlowBase::RunNextStep() {
    if (finished) return;
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the flow.
    const std::shared_ptr<TutorialFlowBase> self = shared_from_this();
    // The list is built anew on each call and only one entry is kept. With two steps, the calls
    // see index 0, then 1, then 2, which finishes the flow.
    const Steps steps = TutorialSteps();
    if (currentStepIndex >= static_cast<int>(steps.size())) {
        currentStep = nullptr;
        Finish();
        return;
    }
    const std::shared_ptr<ITutorialStep> step = steps[static_cast<std::size_t>(currentStepIndex)];
    ++currentStepIndex;
    // Set before Execute: a step that finishes inside it must already match currentStep to be
    // accepted.
    currentStep = step;
    // Weak pointers, because the flow owns the step and the step stores these callbacks; shared
    // ones would form a cycle.
    const std::weak_ptr<TutorialFlowBase> weakFlow = self;
    const std::weak_ptr<ITutorialStep> weakStep = step;
    step->SetOnEnded([weakFlow, weakStep] {
        const std::shared_ptr<TutorialFlowBase> flow = weakFlow.lock();
        const std::shared_ptr<ITutorialStep> ended = weakStep.lock();
        if (flow && ended && flow->currentStep == ended) flow->EndEarly();
    });
    step->Execute([weakFlow, weakStep] {
        const std::shared_ptr<TutorialFlowBase> flow = weakFlow.lock();
        const std::shared_ptr<ITutorialStep> done = weakStep.lock();
        // A step finishes once: only the running one moves the flow on.
        if (!flow || !done || flow->currentStep != done) return;
        done->Dispose();
        flow->RunNextStep();
    });
}

void TutorialFlowBase::CompleteTutorial() {
    Finish();
}

void TutorialFlowBase::EndEarly() {
    const std::shared_ptr<TutorialFlowBase> self = shared_from_this();
    // Cleared before Dispose, so nothing the step reports from there on matches currentStep.
    const std::shared_ptr<ITutorialStep> step = std::move(currentStep);
    currentStep = nullptr;
    if (step) step->Dispose();
    Engine::Log::Info("Tutorial " + std::to_string(static_cast<int>(TutorialType())) +
                      " ended early: the screen of its highlighted button went away.");
    Finish();
}

void TutorialFlowBase::Finish() {
    if (finished) return;
    finished = true;
    std::function<void()> callback = std::move(completionCallback);
    completionCallback = nullptr;
    if (callback) callback();
}

}  // namespace Morvent::Tutorials

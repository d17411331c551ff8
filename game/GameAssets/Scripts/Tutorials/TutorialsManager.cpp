/*
 * Starts tutorials one at a time from watchers held in a map keyed by type. A watcher's event, or
 * the end of the previous tutorial, leads to OnTutorialStartConditionsAreMet, which picks the
 * flow, and then to RunTutorial, which checks the condition again, releases the watcher and runs
 * the flow. currentTutorial is the gate between them: it is set before the run and cleared on
 * completion or when the second check fails.
 */
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"

#include <utility>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialTypeExtansions.h"
#include "engine/log/Log.h"

namespace Morvent::Tutorials {

namespace {

constexpr ETutorialType kTypes[] = {ETutorialType::StartMatch, ETutorialType::UnlockCard,
                                    ETutorialType::PurchaseTalent, ETutorialType::PurchaseWeapon};

}  // namespace

TutorialsManager::~TutorialsManager() {
    for (auto& [type, watcher] : tutorialsStartConditions) {
        watcher.conditions->ConditionsMet.Remove(watcher.token);
        watcher.conditions->Dispose();
    }
}

void TutorialsManager::Initialize() {
    Engine::Log::Info("Start-up: initialising TutorialsManager.");
    if (initialized) return;
    initialized = true;
    for (ETutorialType type : kTypes) {
        if (TutorialTypeExtansions::IsCompleted(type)) continue;
        std::unique_ptr<TutorialStartConditionsBase> conditions =
            TutorialTypeExtansions::GetStartConditions(type);
        // A type without conditions gets no watcher and so cannot start: RunTutorial drops a flow
        // whose type has none.
        if (!conditions) continue;
        Watcher watcher;
        watcher.token = conditions->ConditionsMet.Add(
            [this](ETutorialType met) { OnTutorialStartConditionsAreMet(met); });
        // Only the pointer moves; the object that holds the subscription stays where it is, so the
        // token still matches.
        watcher.conditions = std::move(conditions);
        tutorialsStartConditions.emplace(type, std::move(watcher));
    }
}

TutorialsData& TutorialsManager::Data() const {
    return Global::SavesManager().TutorialsData();
}

TutorialStartConditionsBase* TutorialsManager::GetStartConditions(ETutorialType type) const {
    auto found = tutorialsStartConditions.find(type);
    return found == tutorialsStartConditions.end() ? nullptr : found->second.conditions.get();
}

void TutorialsManager::OnTutorialStartConditionsAreMet(ETutorialType type) {
    if (TutorialTypeExtansions::IsCompleted(type)) {
        ReleaseTutorialStartConditions(type);
        return;
    }
    if (currentTutorial) return;
    currentTutorial = TutorialTypeExtansions::GetImplementation(type);
    RunTutorial();
}

void TutorialsManager::RunTutorial() {
    // The local copy keeps the flow alive to the end of this call, even if it completes inside its
    // own RunTutorial and the callback clears currentTutorial.
    const std::shared_ptr<TutorialFlowBase> flow = currentTutorial;
    if (!flow) return;
    const ETutorialType type = flow->TutorialType();
    TutorialStartConditionsBase* conditions = GetStartConditions(type);
    if (!conditions || !conditions->AreConditionsMet()) {
        currentTutorial = nullptr;
        return;
    }
    // Released before the flow starts, so that even an immediate completion no longer finds this
    // type among the waiting ones.
    ReleaseTutorialStartConditions(type);
    flow->RunTutorial([this] { OnCurrentTutorialIsCompleted(); });
}

void TutorialsManager::ReleaseTutorialStartConditions(ETutorialType type) {
    auto found = tutorialsStartConditions.find(type);
    if (found == tutorialsStartConditions.end()) return;
    // Moved out before the erase, which would otherwise destroy the conditions object while its
    // event may still be running.
    Watcher watcher = std::move(found->second);
    tutorialsStartConditions.erase(found);
    watcher.conditions->ConditionsMet.Remove(watcher.token);
    watcher.conditions->Dispose();
    releasedStartConditions.push_back(std::move(watcher.conditions));
}

void TutorialsManager::OnCurrentTutorialIsCompleted() {
    currentTutorial = nullptr;
    for (const auto& [type, watcher] : tutorialsStartConditions) {
        if (watcher.conditions->AreConditionsMet()) {
            const ETutorialType due = type;
            OnTutorialStartConditionsAreMet(due);
            // The start may have erased this entry, so the loop must not advance from it.
            return;
        }
    }
}

}  // namespace Morvent::Tutorials

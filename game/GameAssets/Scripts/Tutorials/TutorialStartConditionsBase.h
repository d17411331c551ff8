#pragma once
// Base of the start-condition watchers, one per tutorial type not yet completed. A watcher follows
// EventBus ScreenShow from its construction until Dispose; whenever a main menu (MainMenuScreenUI or a
// screen derived from it) starts showing it tests its condition and raises ConditionsMet with its type
// when the condition holds. Other screens, and a missing screen, are ignored.

#include <memory>

#include "GameAssets/Scripts/Tutorials/ETutorialType.h"
#include "engine/core/Event.h"

namespace Morvent::UI {
class ScreenUI;
}

namespace Morvent::Tutorials {

class TutorialStartConditionsBase {
public:
    Engine::Event<ETutorialType> ConditionsMet;

    virtual ~TutorialStartConditionsBase();

    // Leaves ScreenShow; a second call does nothing.
    virtual void Dispose();
    virtual bool AreConditionsMet() const = 0;

    // Raises ConditionsMet(tutorialType) when AreConditionsMet() holds.
    void CheckConditions();

    ETutorialType TutorialType() const { return tutorialType; }

protected:
    explicit TutorialStartConditionsBase(ETutorialType type);

private:
    void OnScreenShow(UI::ScreenUI* screen);

    // Runtime.
    ETutorialType tutorialType;
    Engine::Event<UI::ScreenUI*>::Token screenShowToken = 0;
    // Shared with the ScreenShow handler: a raise that began before Dispose does not reach this watcher.
    std::shared_ptr<bool> listening;
};

}  // namespace Morvent::Tutorials

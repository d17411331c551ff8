/*
 * Holds the parts of the screen host that need no screen type. The ShowScreen template calls
 * CreateScreenObject for a copy of the template, shows the screen on it, then calls ReorderScreens
 * to put screens that ask for the front last among their siblings.
 */
#include "GameAssets/Scripts/UI/UIController.h"

#include <memory>

#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"

ENGINE_COMPONENT(Morvent::UI::UIController)

namespace Morvent::UI {

void UIController::ReorderScreens() {
    // The list is complete before anything moves, so changing the sibling order cannot disturb the
    // loop. With siblings A, B, C where A and B ask for the front, the result is C, A, B.
    const std::vector<ScreenUI*> screens = Owner()->GetComponentsInChildren<ScreenUI>(false);
    for (ScreenUI* screen : screens) {
        if (screen->BringToFront()) screen->Owner()->SetAsLastSibling();
    }
}

Engine::SceneObject* UIController::CreateScreenObject(const std::string& path) {
    Engine::RectTransform* root = screensRoot.Get();
    if (!root) {
        Engine::Log::Error("UIController on '" + Owner()->Name() +
                           "' has no screens root: set screensRoot in the "
                           "boot scene to a rectangle under the controller's object. Not showing '" +
                           path + "'.");
        return nullptr;
    }
    const std::shared_ptr<Engine::ObjectTemplate> screenTemplate =
        Engine::Resources::Load<Engine::ObjectTemplate>(path);
    if (!screenTemplate) {
        Engine::Log::Error("No screen template at '" + path + "': add " +
                           Engine::Resources::FilePath(path, ".json") +
                           " (an ObjectTemplate whose root carries the screen).");
        return nullptr;
    }
    return Engine::Instantiate(screenTemplate.get(), root->Owner());
}

}  // namespace Morvent::UI

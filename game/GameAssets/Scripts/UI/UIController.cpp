/*
 * Does the untemplated part of showing screens: it loads and copies a screen template, and moves
 * the screens that ask for it to the front. The templates in the header call CreateScreenObject
 * first, then show the copy, then call ReorderScreens. Every failure in creation is logged and
 * returns nullptr.
 */
#include "GameAssets/Scripts/UI/UIController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"

ENGINE_COMPONENT(Morvent::UI::UIController)

namespace Morvent::UI {

void UIController::ReorderScreens() {
    const std::vector<ScreenUI*> screens = Owner()->GetComponentsInChildren<ScreenUI>(false);
    // The list is collected before any screen moves, so reordering siblings does not disturb the
    // loop. With A and C asking for the front, siblings A, B, C end as B, A, C.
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
    // The loader logs what is wrong with a file it cannot read; that fault goes into our message too.
    std::string fault;
    // Keeps only the first error logged during the load. The sink captures a local by reference,
    // so it has to be removed before this function returns.
    const int sink = Engine::Log::AddSink([&fault](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error && fault.empty()) fault = text;
    });
    const std::shared_ptr<Engine::ObjectTemplate> screenTemplate =
        Engine::Resources::Load<Engine::ObjectTemplate>(path);
    Engine::Log::RemoveSink(sink);
    if (!screenTemplate) {
        const std::string file = Engine::Resources::FilePath(path, ".json");
        std::error_code error;
        // The error_code overload does not throw; a path that cannot be checked counts as missing.
        if (!std::filesystem::exists(file, error)) {
            Engine::Log::Error("No screen template at '" + path + "': add " + file +
                               " (an ObjectTemplate whose root carries the screen).");
        } else if (!fault.empty()) {
            Engine::Log::Error("The screen template '" + path +
                               "' cannot be used, so the screen is not shown: " + fault);
        } else {
            Engine::Log::Error("The screen template '" + path + "' (" + file +
                               ") is not an ObjectTemplate: give it \"type\": \"ObjectTemplate\".");
        }
        return nullptr;
    }
    return Engine::Instantiate(screenTemplate.get(), root->Owner());
}

}  // namespace Morvent::UI

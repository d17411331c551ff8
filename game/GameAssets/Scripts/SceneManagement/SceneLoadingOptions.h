#pragma once
// What a caller of SceneLoader::LoadScene wants around one switch of the content scene: three optional
// callbacks and the loading screen's parameters. Every field may be left empty.

#include <functional>
#include <memory>
#include <string>

#include "GameAssets/Scripts/UI/Screens/LoadingScreenUI.h"

namespace Morvent::SceneManagement {

struct SceneLoadingOptions {
    // Runs once the loading screen covers the display.
    std::function<void()> LoadingScreenShown;
    // Runs once the new scene is loaded and active, while the loading screen still covers it.
    std::function<void()> SceneLoaded;
    // Runs once the loading screen has finished hiding.
    std::function<void()> LoadingScreenHidden;
    // Runs instead of SceneLoaded when the switch cannot be made (no loading screen can be shown, no
    // routine host, a scene that does not load), with a message naming the fault; the loading screen is
    // then left as it is, so the caller's next switch reuses it. Left empty, the fault is logged and the
    // loading screen hides.
    std::function<void(const std::string&)> LoadFailed;
    // The loading screen's parameters; a new record has the default look (no override, title or picture).
    std::shared_ptr<UI::Screens::LoadingScreenUI::Parameters> Parameters =
        std::make_shared<UI::Screens::LoadingScreenUI::Parameters>();
};

}  // namespace Morvent::SceneManagement

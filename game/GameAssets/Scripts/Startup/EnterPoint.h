#pragma once
// The entry component of the boot scene: the place where the engine first calls the game's own code. It
// lives on a scene object of its own, which it destroys once start-up is done.
//
// - When created (before any component's first frame): sets the target frame rate to 120 and initialises
//   the game's services in the fixed order of InitializationOrder(); each step writes one line to the
//   debug log.
// - Before its first frame: asks UIController to show LoadingScreenUI without parameters, with
//   InitializeGame as the shown-callback; when the run goes on without saving, it also shows the
//   DataFolderPopupUI with the reason. Without a UIController or a loading screen the game cannot start:
//   FailAndQuit stops it with the message.
// - InitializeGame: raises EventBus::GameInitialized (GameController loads the main menu, reusing this
//   loading screen at once), then destroys the entry component's object. All of this runs inside the
//   loading screen's shown notification, before the screen raises ScreenShown. GameInitialized is raised
//   once per entry component, so once per process.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Morvent::Startup {

class EnterPoint : public Engine::Component {
public:
    // The start-up frame rate; a settings manager's frame limit replaces it where a scene holds one.
    static constexpr int kTargetFrameRate = 120;  // frames per second

    struct InitializationStep {
        std::string_view service;
        void (*initialize)();
    };
    // The services initialised at creation, in order: analytics collector, progress record, tutorials,
    // cards, ranks, difficulty, talents, weapons shop.
    static const std::vector<InitializationStep>& InitializationOrder();

    // Raises GameInitialized once, then destroys this component's object.
    void InitializeGame();

    template <class V>
    void Fields(V&) {}

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    bool gameInitialized = false;
};

}  // namespace Morvent::Startup

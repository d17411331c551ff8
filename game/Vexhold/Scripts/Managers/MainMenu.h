#pragma once
// The framework's own main menu piece, unused by the game (the game's menu is its main-menu screen).
// When created without a framework loading screen it loads the scene "Loading" additively.

#include <string>

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class MainMenu : public Engine::Component {
public:
    MainMenu() { SkipFrameCalls(); }

    void LoadGame(const std::string& name);
    void Quit();

protected:
    void OnCreate() override;
};

}  // namespace Quenra::Vexhold

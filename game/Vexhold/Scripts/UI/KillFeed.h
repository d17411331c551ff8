#pragma once
// The framework HUD's kill feed. Declared here with what the HUD object and the kill confirmation use;
// the framework HUD completes the widget (counter, message lines, skulls, sound).

#include <string>

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class Actor;

class KillFeed : public Engine::Component {
public:
    // A kill by the local player: the killer's body, the victim's name, whether it was a headshot.
    void Show(Actor* killer, const std::string& killed, bool headshot);

    // Set every frame by the HUD object.
    bool useSFX = true;

    // Not saved: the last kill shown.
    int shows = 0;
    std::string lastKilled;
    bool lastHeadshot = false;
};

}  // namespace Quenra::Vexhold

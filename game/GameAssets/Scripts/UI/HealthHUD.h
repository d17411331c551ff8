#pragma once
// The floating health bar over every body but the player's, created by the body's Actor under the HUD
// layer. Declared here with the two operations the bodies call; the in-match HUD completes it (the
// bar, the team sprites and names, following its target on screen).

#include <string>

#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Morvent::UI {

class HealthHUD : public Engine::Component {
public:
    // Once, one frame after the body starts: the member's side, the body's bar pivot and the slot's name.
    void Init(Matchmaking::EMatchMemberTeam team, Engine::Transform* target, const std::string& name);
    // The bar's fill, health / maximum health (0..1).
    void SetValue(float value);

    Matchmaking::EMatchMemberTeam Team() const { return team; }
    Engine::Transform* Target() const { return target.Get(); }
    const std::string& DisplayName() const { return displayName; }
    float Value() const { return value; }

private:
    // Runtime.
    Matchmaking::EMatchMemberTeam team = Matchmaking::EMatchMemberTeam::Team1;
    Engine::Ref<Engine::Transform> target;
    std::string displayName;
    float value = 1.0f;
};

}  // namespace Morvent::UI

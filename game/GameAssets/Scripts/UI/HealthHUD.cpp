/*
 * Stores what a body reports, its side, target, name and fill, for the getters to return; the fill
 * is kept as given, without clamping.
 */
#include "GameAssets/Scripts/UI/HealthHUD.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::HealthHUD)

namespace Morvent::UI {

void HealthHUD::Init(Matchmaking::EMatchMemberTeam newTeam, Engine::Transform* newTarget,
                     const std::string& name) {
    team = newTeam;
    target = Engine::Ref<Engine::Transform>(newTarget);
    displayName = name;
}

void HealthHUD::SetValue(float newValue) {
    value = newValue;
}

}  // namespace Morvent::UI

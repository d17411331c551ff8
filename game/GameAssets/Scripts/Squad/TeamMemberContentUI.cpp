/*
 * Dresses one member's panel in Init and then keeps its bar and avatar tint current through
 * UpdateHealthBar. Image and marker references are looked up on use, and an empty one is skipped.
 */
#include "GameAssets/Scripts/Squad/TeamMemberContentUI.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Squad::TeamMemberContentUI)

namespace Morvent::Squad {

void TeamMemberContentUI::Init(Engine::Color healthColor, std::shared_ptr<Engine::Sprite> characterSprite,
                               bool isPlayer, Matchmaking::EMatchMemberTeam team) {
    if (Engine::Image* icon = characterIconImage.Get()) {
        icon->SetSprite(std::move(characterSprite));
        // Clears the grey tint that UpdateHealthBar may have left on the avatar.
        icon->SetColor(Engine::Color::White());
    }
    if (Engine::Image* bar = healthBarImage.Get()) bar->SetColor(healthColor);
    if (Engine::Image* panel = teamPanelImage.Get()) {
        // Tested before the team, so the player gets the player picture whatever team is passed.
        // For everyone else, Team1 counts as the player's side.
        if (isPlayer) {
            panel->SetSprite(playerSprite);
        } else if (team == Matchmaking::EMatchMemberTeam::Team1) {
            panel->SetSprite(playerTeamSprite);
        } else {
            panel->SetSprite(enemyTeamSprite);
        }
    }
    const float scale = isPlayer ? kPlayerScale : 1.0f;
    GetTransform()->SetLocalScale({scale, scale, scale});
    if (Engine::SceneObject* marker = isPlayerGo.Get()) marker->SetActive(isPlayer);
}

void TeamMemberContentUI::UpdateHealthBar(float percent) {
    if (Engine::Image* bar = healthBarImage.Get()) bar->SetFillAmount(percent);
    if (Engine::Image* icon = characterIconImage.Get()) {
        // Only 0 or less is grey: 0.01 already gives white, so refilling the bar also restores the
        // avatar.
        icon->SetColor(percent <= 0.0f ? kDeadAvatarColor : Engine::Color::White());
    }
}

}  // namespace Morvent::Squad

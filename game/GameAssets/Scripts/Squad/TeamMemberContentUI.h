#pragma once
// One member panel of the gameplay screen's two team bars: the member's avatar, a health bar in the
// side's colour and a panel picture for the player, a teammate or an opponent. The player's panel is a
// little larger and carries a marker. A member at zero health shows a grey avatar until the respawn
// fills its bar again. Main thread only.

#include <memory>

#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Morvent::Squad {

class TeamMemberContentUI : public Engine::Component {
public:
    static constexpr float kPlayerScale = 1.1f;
    static constexpr Engine::Color kDeadAvatarColor{0.5f, 0.5f, 0.5f, 1.0f};

    TeamMemberContentUI() { SkipFrameCalls(); }

    // Avatar = characterSprite in white, health bar in healthColor, the panel picture of the player, a
    // teammate or an opponent; the player's panel scaled 1.1 with its marker shown, others at unit scale
    // without it.
    void Init(Engine::Color healthColor, std::shared_ptr<Engine::Sprite> characterSprite, bool isPlayer,
              Matchmaking::EMatchMemberTeam team);
    // Health bar fill = percent (0..1); the avatar turns grey at 0 or below, white otherwise.
    void UpdateHealthBar(float percent);

    Engine::Image* HealthBarImage() const { return healthBarImage.Get(); }
    Engine::Image* CharacterIconImage() const { return characterIconImage.Get(); }
    Engine::Image* TeamPanelImage() const { return teamPanelImage.Get(); }
    Engine::SceneObject* PlayerMarker() const { return isPlayerGo.Get(); }
    const std::shared_ptr<Engine::Sprite>& PlayerSprite() const { return playerSprite; }
    const std::shared_ptr<Engine::Sprite>& PlayerTeamSprite() const { return playerTeamSprite; }
    const std::shared_ptr<Engine::Sprite>& EnemyTeamSprite() const { return enemyTeamSprite; }

    template <class V>
    void Fields(V& v) {
        v("isPlayerGo", isPlayerGo);
        v("teamPanelImage", teamPanelImage);
        v("playerSprite", playerSprite);
        v("playerTeamSprite", playerTeamSprite);
        v("enemyTeamSprite", enemyTeamSprite);
        v("healthBarImage", healthBarImage);
        v("characterIconImage", characterIconImage);
    }

private:
    // Authored.
    Engine::Ref<Engine::SceneObject> isPlayerGo;  // marker shown on the player's panel
    Engine::Ref<Engine::Image> teamPanelImage;    // the panel background
    std::shared_ptr<Engine::Sprite> playerSprite;
    std::shared_ptr<Engine::Sprite> playerTeamSprite;
    std::shared_ptr<Engine::Sprite> enemyTeamSprite;
    Engine::Ref<Engine::Image> healthBarImage;  // a filled image
    Engine::Ref<Engine::Image> characterIconImage;
};

}  // namespace Morvent::Squad

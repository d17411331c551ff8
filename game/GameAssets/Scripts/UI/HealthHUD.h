#pragma once
// The small floating health bar with a name over every body but the player's. The body's Actor creates
// it under the HUD layer, calls Init once a frame after the body starts and SetValue(1), then SetValue
// with health / maximum health at every health change.
//
// Late in every frame it follows its target on screen (screen pixels are the HUD layer's world units):
//   no target or no camera          nothing changes
//   the camera's object inactive    hidden
//   target behind the camera        hidden (depth below 0)
//   a wall between camera and body  hidden (a ray of the camera-target distance against the walls layer
//                                   of the general configuration)
//   otherwise                       shown at the target's screen point
// The camera is the scene's main camera, looked up again while none is found. Main thread only.

#include <memory>
#include <string>

#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class HealthHUD : public Engine::Component {
public:
    // The member's side, the body's bar pivot and the slot's name: the side's fill picture and name label
    // (the other label hidden), the name shown literally on both labels.
    void Init(Matchmaking::EMatchMemberTeam team, Engine::Transform* target, const std::string& name);
    // The bar's fill, health / maximum health (0..1).
    void SetValue(float value);

    Matchmaking::EMatchMemberTeam Team() const { return team; }
    Engine::Transform* Target() const { return target.Get(); }
    const std::string& DisplayName() const { return displayName; }
    float Value() const { return slider ? slider->Value() : value; }
    Engine::CanvasGroup* Group() const { return canvasGroup.Get(); }
    Engine::Image* FillImage() const { return fillImage.Get(); }
    Engine::Text* Team1NameText() const { return team1NameText.Get(); }
    Engine::Text* Team2NameText() const { return team2NameText.Get(); }
    const std::shared_ptr<Engine::Sprite>& PlayerSprite() const { return playerSprite; }
    const std::shared_ptr<Engine::Sprite>& EnemySprite() const { return enemySprite; }

    template <class V>
    void Fields(V& v) {
        v("slider", slider);
        v("fillImage", fillImage);
        v("playerSprite", playerSprite);
        v("enemySprite", enemySprite);
        v("team1NameText", team1NameText);
        v("team2NameText", team2NameText);
        v("canvasGroup", canvasGroup);
        v("target", target);
        v("camera", camera);
    }

protected:
    void OnLateFrame() override;

private:
    void SetAlpha(float alpha);

    // Authored.
    Engine::Ref<Engine::Slider> slider;  // value 0..1
    Engine::Ref<Engine::Image> fillImage;
    std::shared_ptr<Engine::Sprite> playerSprite;  // fill of a team-1 body's bar
    std::shared_ptr<Engine::Sprite> enemySprite;   // fill of a team-2 body's bar
    Engine::Ref<Engine::Text> team1NameText;
    Engine::Ref<Engine::Text> team2NameText;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // alpha 1 shows the bar, 0 hides it

    // Runtime.
    Engine::Ref<Engine::Transform> target;  // the point of the body the bar follows
    Engine::Ref<Engine::Camera> camera;     // cached main camera
    Matchmaking::EMatchMemberTeam team = Matchmaking::EMatchMemberTeam::Team1;
    std::string displayName;
    float value = 1.0f;
};

}  // namespace Morvent::UI

#pragma once
// The general configuration asset, "Parameters/GeneralParameters": the five shared sounds (button click,
// kill, player death, talent purchase, ricochet), the team colours of the gameplay screen, the walls mask
// of the floating health bars, the floating health bar template, the blast effect of the ExplosiveBullets
// card, and the unused level time. Every value is authored; none has a meaningful default.

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Common/ParametersAsset.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "engine/math/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent {

class GeneralParameters : public ParametersAsset<GeneralParameters> {
public:
    const Audio::AudioID& ClickButtonSound() const { return clickButtonSound; }
    const Audio::AudioID& AddKillSound() const { return addKillSound; }
    const Audio::AudioID& PlayerDeathSound() const { return playerDeathSound; }
    const Audio::AudioID& PurchaseTalentSound() const { return purchaseTalentSound; }
    const Audio::AudioID& RicochetSound() const { return ricochetSound; }
    float LevelTime() const { return levelTime; }
    const Engine::Color& FirstTeamColor() const { return firstTeamColor; }
    const Engine::Color& PlayerColor() const { return playerColor; }
    const Engine::Color& SecondTeamColor() const { return secondTeamColor; }
    Engine::LayerMask WallsLayer() const { return wallsLayer; }
    // The floating health bar every non-player body creates; nullptr (logged once) when absent.
    std::shared_ptr<Engine::ObjectTemplate> HealthHUDTemplate() const { return healthHUDTemplate.Get(); }
    // The blast of an exploding bullet (ExplosiveBullets card); nullptr (logged once) when absent.
    std::shared_ptr<Engine::ObjectTemplate> BulletExplosionVFX() const { return bulletExplosionVFX.Get(); }

    template <class V>
    void Fields(V& v) {
        v("clickButtonSound", clickButtonSound);
        v("addKillSound", addKillSound);
        v("playerDeathSound", playerDeathSound);
        v("purchaseTalentSound", purchaseTalentSound);
        v("ricochetSound", ricochetSound);
        v("levelTime", levelTime);
        v("firstTeamColor", firstTeamColor);
        v("playerColor", playerColor);
        v("secondTeamColor", secondTeamColor);
        v("healthHUDTemplate", healthHUDTemplate);
        v("wallsLayer", wallsLayer);
        v("bulletExplosionVFX", bulletExplosionVFX);
    }

private:
    // Authored.
    Audio::AudioID clickButtonSound;                        // every completed click of a button
    Audio::AudioID addKillSound;                            // a kill credited to the player's roster slot
    Audio::AudioID playerDeathSound;                        // the death of the player's body
    Audio::AudioID purchaseTalentSound;                     // a talent bought in the talent popup
    Audio::AudioID ricochetSound;                           // a blocked hit on a body
    float levelTime = 0.0f;                                 // seconds; nothing reads it
    Engine::Color firstTeamColor;                           // rows of team-1 members on the gameplay screen
    Engine::Color playerColor;                              // the player's row on the gameplay screen
    Engine::Color secondTeamColor;                          // rows of team-2 members on the gameplay screen
    AssetByPath<Engine::ObjectTemplate> healthHUDTemplate;  // the floating health bar (HealthHUD)
    Engine::LayerMask wallsLayer;  // what blocks a floating health bar's line of sight
    AssetByPath<Engine::ObjectTemplate> bulletExplosionVFX;  // the ExplosiveBullets blast effect
};

}  // namespace Morvent

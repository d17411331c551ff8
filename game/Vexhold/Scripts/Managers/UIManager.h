#pragma once
// The framework HUD object: it finds its four widgets (damage indicator, the player's health card, hit
// marker, kill feed) among its descendants when created and switches each on or off every frame by its
// flag. The first one created is Instance; a later one removes its own object (after looking up its
// widgets).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class DamageIndicator;
class HealthDisplay;
class Hitmarker;
class KillFeed;

class UIManager : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("_damageIndicator", _damageIndicator);
        v("_healthDisplay", _healthDisplay);
        v("_hitmarker", _hitmarker);
        v("_killFeed", _killFeed);
        v("hitmarkerSFX", hitmarkerSFX);
        v("killSFX", killSFX);
    }

    // The framework HUD in use, or nullptr.
    static UIManager* Instance() { return instance.Get(); }

    DamageIndicator* GetDamageIndicator() const { return damageIndicator.Get(); }
    HealthDisplay* GetHealthDisplay() const { return healthDisplay.Get(); }
    Hitmarker* GetHitmarker() const { return hitmarker.Get(); }
    KillFeed* GetKillFeed() const { return killFeed.Get(); }

    // The health card's name label.
    void SetName(const std::string& name);
    // The framework's own scene switch is not wired in the game: the game's scene flow loads maps.
    void LoadGame(const std::string& name);
    void Quit();

    // Authored switches of the widgets and their sounds.
    bool _damageIndicator = true;
    bool _healthDisplay = true;
    bool _hitmarker = true;
    bool _killFeed = true;
    bool hitmarkerSFX = true;
    bool killSFX = true;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Ref<DamageIndicator> damageIndicator;
    Engine::Ref<HealthDisplay> healthDisplay;
    Engine::Ref<Hitmarker> hitmarker;
    Engine::Ref<KillFeed> killFeed;

    static inline Engine::Ref<UIManager> instance;
};

}  // namespace Quenra::Vexhold

#pragma once
// The framework's scene piece of every map scene: when created it makes the framework HUD (UIManager) and
// the spectator camera (DeathCamera) from their templates, at the root of the active scene so they unload
// with the map, and publishes itself as Current.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class DeathCamera;
class UIManager;

class GameManager : public Engine::Component {
public:
    GameManager() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("HUD", HUD);
        v("deathCamera", deathCamera);
    }

    // The game manager created last; nullptr once it is gone.
    static GameManager* Current() { return current.Get(); }

    UIManager* GetUIManager() const { return uiManager.Get(); }
    DeathCamera* GetDeathCamera() const { return deathCameraCopy.Get(); }

protected:
    void OnCreate() override;

private:
    // Authored.
    std::shared_ptr<Engine::ObjectTemplate> HUD;          // the framework HUD template (UIManager)
    std::shared_ptr<Engine::ObjectTemplate> deathCamera;  // the spectator camera template

    // Runtime.
    Engine::Ref<UIManager> uiManager;
    Engine::Ref<DeathCamera> deathCameraCopy;

    static inline Engine::Ref<GameManager> current;
};

}  // namespace Quenra::Vexhold

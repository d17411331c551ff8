#pragma once
// The framework's own loading overlay. No map or menu of the game uses it: the game's scene switch shows
// its own loading screen. The first one created is Instance and is kept across scene loads; a later one
// removes its own object. It starts hidden.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Quenra::Vexhold {

class LoadingScreen : public Engine::Component {
public:
    LoadingScreen() { SkipFrameCalls(); }

    static LoadingScreen* Instance() { return instance.Get(); }

    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }
    // Every direct child object on or off.
    void SetActive(bool state);
    // Shows the overlay and, 0.2 s later, replaces the loaded scenes by the scene at path `name`: every
    // scene but the boot scene (which lives for the whole process) is unloaded, then the new one is loaded
    // and made the active scene. Once the load has reached 0.9 the overlay hides one second later. A path
    // that names no scene is logged by the scene loader and leaves no content scene.
    void LoadSceneAsync(const std::string& name);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadSceneRoutine(std::string name);

    static inline Engine::Ref<LoadingScreen> instance;
};

}  // namespace Quenra::Vexhold

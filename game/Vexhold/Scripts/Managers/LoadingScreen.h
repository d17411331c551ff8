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
    // Shows the overlay, then, 0.2 s later, asks for the scene switch, which the game's scene flow owns:
    // the request is logged and the overlay hides one second later.
    void LoadSceneAsync(const std::string& name);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadSceneRoutine(std::string name);

    static inline Engine::Ref<LoadingScreen> instance;
};

}  // namespace Quenra::Vexhold

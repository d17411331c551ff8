#pragma once
// The framework's pause switch with its overlay. Pausing does not stop the game's time: it only tells the
// weapons (VexholdUtility::IsPaused) and shows the overlay, fading it in on unscaled time. The first one
// created is Instance; a later one removes its own object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/CanvasGroup.h"

namespace Quenra::Vexhold {

class PauseMenu : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("freezOnPause", freezOnPause);
        v("UI", UI);
    }

    static PauseMenu* Instance() { return instance.Get(); }

    void Pause();
    void Resume();
    void Quit();
    bool Paused() const { return paused; }

    Engine::Event<> OnPause;
    Engine::Event<> OnResume;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // Authored.
    bool freezOnPause = true;             // carried, not read
    Engine::Ref<Engine::SceneObject> UI;  // the pause overlay, active exactly while paused

    // Runtime.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    bool paused = false;

    static inline Engine::Ref<PauseMenu> instance;
};

}  // namespace Quenra::Vexhold

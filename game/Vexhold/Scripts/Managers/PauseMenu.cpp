/*
 * Holds the pause flag that the rest of the framework reads through a registered test, and makes
 * the overlay follow it. Pausing and resuming only set the flag and raise their events. The
 * overlay's visibility and opacity change in the next frame update.
 */
#include "Vexhold/Scripts/Managers/PauseMenu.h"

#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::PauseMenu)

namespace Quenra::Vexhold {

void PauseMenu::OnCreate() {
    if (instance.Get() != nullptr) {
        Engine::Destroy(Owner());
        return;
    }
    instance = Engine::Ref<PauseMenu>(this);
    // Reads the instance at every test, so the game is no longer paused once the menu is gone.
    VexholdUtility::SetPauseTest([] {
        const PauseMenu* menu = PauseMenu::Instance();
        return menu != nullptr && menu->Paused();
    });
}

void PauseMenu::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void PauseMenu::OnFirstFrame() {
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(Owner()->GetComponent<Engine::CanvasGroup>());
}

void PauseMenu::OnFrame() {
    if (Engine::SceneObject* overlay = UI.Get()) overlay->SetActive(paused);
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    if (paused) {
        // Each frame covers a share of the remaining distance: at 0.02 s the step is 0.2, so alpha
        // goes 0, 0.2, 0.36. The clamp stops a frame longer than 0.1 s from overshooting 1.
        const float step = Engine::Mathf::Clamp01(Engine::Time::UnscaledDelta() * 10.0f);
        group->SetAlpha(group->Alpha() + (1.0f - group->Alpha()) * step);
    } else {
        // Resetting at once makes the next pause fade in from zero.
        group->SetAlpha(0.0f);
    }
}

void PauseMenu::Pause() {
    paused = true;
    OnPause.Invoke();
}

void PauseMenu::Resume() {
    paused = false;
    OnResume.Invoke();
}

void PauseMenu::Quit() {
    Engine::World::Get().RequestQuit();
}

}  // namespace Quenra::Vexhold

/*
 * Runs a screen from creation to destruction, with the animator's clips or without them. Show and
 * Hide start a phase and raise its event; OnScreenShown and OnScreenHidden end it, called by the
 * clip's animation event or directly when there is no animation. The flags isShown, isHiding and
 * isGone make late or repeated end calls harmless.
 */
#include "GameAssets/Scripts/UI/ScreenUI.h"

#include <string>
#include <utility>

#include "GameAssets/Scripts/EventBus.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Morvent::UI {

void ScreenUI::OnCreate() {
    canvasGroup = Owner()->GetComponent<Engine::CanvasGroup>();
    animator = Owner()->GetComponent<Engine::Animator>();
    if (!canvasGroup) {
        Engine::Log::Error(
            "Screen '" + Owner()->Name() +
            "' has no canvas group on its root: add one to its template so it can block touches.");
    }
    if (!HasAnimation()) {
        Engine::Log::Error(
            "Screen '" + Owner()->Name() +
            "' has no animator with a controller on its root: add one with the states \"Show\" "
            "and \"Hide\" to its template. It shows and hides at once until then.");
    }
    // Touches stay off until OnScreenShown, so a half-shown screen does not react to them.
    SetInputEnabled(false);
}

bool ScreenUI::HasAnimation() const {
    return animator && animator->Controller() != nullptr;
}

void ScreenUI::SetInputEnabled(bool value) {
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(value);
}

bool ScreenUI::IsInputEnabled() const {
    return canvasGroup && canvasGroup->BlocksRaycasts();
}

void ScreenUI::Show(ScreenParametersPtr /*parameters*/) {
    if (HasAnimation()) {
        animator->Play(kShowState);
        animator->Update(0.0f);
    }
    EventBus::ScreenShow.Invoke(this);
    // Called after ScreenShow, so listeners get the start before the end even when nothing is
    // animated.
    if (!HasAnimation()) OnScreenShown();
}

void ScreenUI::OnScreenShown() {
    // A screen shows once; one already hiding or gone never counts as shown.
    if (isShown || isHiding || isGone) return;
    SetInputEnabled(true);
    isShown = true;
    Shown.Invoke();
    EventBus::ScreenShown.Invoke(this);
}

void ScreenUI::Hide(std::function<void()> onHidden) {
    if (isGone) {
        // Already destroyed this frame: the callback's end has passed, so it runs at once.
        if (onHidden) onHidden();
        return;
    }
    SetInputEnabled(false);
    // Added before the end can be reached below, so the callback also runs when the screen hides
    // at once.
    if (onHidden) Hidden.Add(std::move(onHidden));
    // OnScreenHidden ignores calls made without this flag, so it must be set before the direct
    // call below.
    isHiding = true;
    if (HasAnimation()) animator->Play(kHideState);
    EventBus::ScreenHide.Invoke(this);
    if (!HasAnimation()) OnScreenHidden();
}

void ScreenUI::OnScreenHidden() {
    if (isGone || !isHiding) return;
    // Set before Hidden fires, so a callback that calls Hide again has its own callback run at
    // once instead of starting another hide.
    isGone = true;
    Hidden.Invoke();
    Engine::Destroy(Owner());
    // The object is removed only at the end of the frame, so listeners can still use the screen
    // passed here.
    EventBus::ScreenHidden.Invoke(this);
}

}  // namespace Morvent::UI

#pragma once
// The base of every screen and popup: a copy of a screen template ("Screens/<type name>") created by
// UIController when shown and destroyed after its hide animation. Its animator plays the states "Show"
// and "Hide"; the last frame of the "Show" clip calls the operation OnScreenShown by an animation event,
// the last frame of "Hide" calls OnScreenHidden.
//
// States (isShown, isHiding; touches = the canvas group's input-blocking flag):
//   showing  creation and Show            touches off (a screen may turn them on)  false  false
//   shown    OnScreenShown                touches on                               true   false
//   hiding   Hide (from showing or shown) touches off                              as was true
//   gone     OnScreenHidden: Hidden fires, the object is destroyed (removed at the end of the frame)
//
// - Hiding a screen that is still showing replaces "Show" by "Hide": OnScreenShown never runs, so Shown
//   never fires and ScreenShown is never raised for it.
// - A second Hide adds its callback and raises ScreenHide again; "Hide" is already playing and is not
//   restarted, so the screen still ends once and every callback added to Hidden runs once, in order.
// - A template without an animator (or whose animator has no controller) is an authoring fault: it is
//   logged at creation, and Show and Hide then end at once instead of waiting for a clip that never plays.
//
// Derived screens override the creation call (OnCreate), Show, Hide, OnScreenShown or OnScreenHidden and
// call the base operation. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "GameAssets/Scripts/UI/ScreenParameters.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Morvent::UI {

using ScreenParametersPtr = std::shared_ptr<const ScreenParameters>;

class ScreenUI : public Engine::Component {
public:
    static constexpr const char* kShowState = "Show";
    static constexpr const char* kHideState = "Hide";
    // The animation system's hashes of the two state names.
    static constexpr std::uint32_t AnimationShowHash = Engine::Animator::StringToHash("Show");
    static constexpr std::uint32_t AnimationHideHash = Engine::Animator::StringToHash("Hide");

    // Fired once when the show animation has ended (subscribers in subscription order).
    Engine::Event<> Shown;
    // Fired once when the hide animation has ended, just before the screen's object is destroyed.
    Engine::Event<> Hidden;

    // True for screens that UIController keeps above all others (the loading screen).
    virtual bool BringToFront() const { return false; }

    // Starts showing: requests "Show", advances the animator by zero time so the first drawn frame shows
    // the clip's start, then raises EventBus::ScreenShow. Called once by UIController on a new screen.
    // `parameters` may be empty; a screen keeps it only when it is of its own parameters type.
    virtual void Show(ScreenParametersPtr parameters);
    // Starts hiding: touches off, `onHidden` (when given) added to Hidden, requests "Hide", raises
    // EventBus::ScreenHide. Called by UIController, by popups' close buttons and by screens themselves.
    virtual void Hide(std::function<void()> onHidden);
    // Animation event at the end of "Show": touches on, isShown, Shown, then EventBus::ScreenShown.
    virtual void OnScreenShown();
    // Animation event at the end of "Hide": Hidden, destroys the object, then EventBus::ScreenHidden.
    virtual void OnScreenHidden();

    // Whether the screen takes touches (its canvas group's input-blocking flag). With touches off its
    // widgets neither take nor block touches, which reach whatever lies behind the screen.
    void SetInputEnabled(bool value);
    bool IsInputEnabled() const;

    bool IsShown() const { return isShown; }
    bool IsHiding() const { return isHiding; }

    // The two animation events; derived types inherit them.
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("OnScreenShown", &ScreenUI::OnScreenShown);
        t.Add("OnScreenHidden", &ScreenUI::OnScreenHidden);
    }

protected:
    ScreenUI() = default;

    // Finds the canvas group and the animator on the screen's own object and turns touches off.
    void OnCreate() override;

    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
    Engine::Animator* Animator() const { return animator.Get(); }

private:
    // The animator can play the screen's states.
    bool HasAnimation() const;

    // Runtime: found on the screen's own object at creation.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Animator> animator;
    bool isShown = false;
    bool isHiding = false;
    bool isGone = false;  // OnScreenHidden has run
};

}  // namespace Morvent::UI

#pragma once
// The steps of a tutorial flow. Execute(onFinish) starts a step and onFinish is called once when it is
// done (inside Execute when it is done at once); Dispose removes what the step subscribed or built.
//
// | step                             | done when                                                          |
// |----------------------------------|--------------------------------------------------------------------|
// | WaitForScreenShownTutorialStep<T> | a T screen is fully shown: at once when one already is (shown and  |
// |                                  | not hiding), else at the next ScreenShown of a T                   |
// | WaitForScreenHiddenTutorialStep<T>| the next ScreenHidden of a T                                       |
// | FocusOnButtonTutorialStep<T>      | the highlighted button of the host's T screen is clicked (after the |
// |                                  | screen's own handlers); at once, without a highlight, when there is |
// |                                  | no T screen, no button, or the button is hidden or not interactable |
// | WaitForNextFrameTutorialStep      | the next frame, on the routines holder                             |
//
// A focus step whose screen is destroyed before the click calls the callback set by SetOnEnded instead:
// its flow ends there, so the tutorials after it can still run. Main thread only.

#include <functional>
#include <memory>
#include <utility>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Tutorials/TutorialUIElement.h"
#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/Object.h"

namespace Morvent::Tutorials {

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual void Execute(std::function<void()> onFinish) = 0;
    virtual void Dispose() = 0;
    // Called by a step that can no longer finish (its screen went away); steps that always finish
    // ignore it.
    virtual void SetOnEnded(std::function<void()> /*onEnded*/) {}
};

namespace TutorialStepDetail {

// One subscription to a screen event of the bus. The handler runs only while the subscription is held,
// also when a raise that started before Reset is still going on.
class ScreenSubscription {
public:
    ScreenSubscription() = default;
    ScreenSubscription(const ScreenSubscription&) = delete;
    ScreenSubscription& operator=(const ScreenSubscription&) = delete;
    ~ScreenSubscription() { Reset(); }

    void Subscribe(BusEvent<UI::ScreenUI*>& event, std::function<void(UI::ScreenUI*)> handler) {
        Reset();
        subscribed = &event;
        live = std::make_shared<bool>(true);
        token = event.AddListener([live = live, handler = std::move(handler)](UI::ScreenUI* screen) {
            if (*live) handler(screen);
        });
    }
    void Reset() {
        if (!subscribed) return;
        subscribed->RemoveListener(token);
        *live = false;
        subscribed = nullptr;
        token = 0;
    }

private:
    BusEvent<UI::ScreenUI*>* subscribed = nullptr;
    BusEvent<UI::ScreenUI*>::Token token = 0;
    std::shared_ptr<bool> live;
};

// Calls `callback` through a copy, so the step that owns it may be destroyed inside the call.
inline void Call(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> copy = callback;
    copy();
}

}  // namespace TutorialStepDetail

template <class T>
class WaitForScreenShownTutorialStep final : public ITutorialStep {
public:
    void Execute(std::function<void()> finish) override {
        onFinish = std::move(finish);
        if (IsFullyShownNow()) {
            TutorialStepDetail::Call(onFinish);
            return;
        }
        subscription.Subscribe(EventBus::ScreenShown, [this](UI::ScreenUI* screen) {
            if (dynamic_cast<T*>(screen) != nullptr) TutorialStepDetail::Call(onFinish);
        });
    }
    void Dispose() override { subscription.Reset(); }

private:
    static bool IsFullyShownNow() {
        UI::UIController* ui = Global::UIController();
        if (!ui) return false;
        for (T* screen : ui->Owner()->template GetComponentsInChildren<T>(true)) {
            if (screen->IsShown() && !screen->IsHiding()) return true;
        }
        return false;
    }

    // Runtime.
    std::function<void()> onFinish;
    TutorialStepDetail::ScreenSubscription subscription;
};

template <class T>
class WaitForScreenHiddenTutorialStep final : public ITutorialStep {
public:
    void Execute(std::function<void()> finish) override {
        onFinish = std::move(finish);
        subscription.Subscribe(EventBus::ScreenHidden, [this](UI::ScreenUI* screen) {
            if (dynamic_cast<T*>(screen) != nullptr) TutorialStepDetail::Call(onFinish);
        });
    }
    void Dispose() override { subscription.Reset(); }

private:
    // Runtime.
    std::function<void()> onFinish;
    TutorialStepDetail::ScreenSubscription subscription;
};

template <class T>
class FocusOnButtonTutorialStep final : public ITutorialStep {
public:
    using ButtonGetter = std::function<UI::ButtonUI*(T&)>;

    explicit FocusOnButtonTutorialStep(ButtonGetter getter, bool invertArrow = false)
        : buttonGetter(std::move(getter)), invert(invertArrow) {}
    ~FocusOnButtonTutorialStep() override { Dispose(); }

    void Execute(std::function<void()> finish) override {
        onFinish = std::move(finish);
        UI::UIController* ui = Global::UIController();
        screen = ui ? ui->GetScreen<T>() : nullptr;
        UI::ButtonUI* button = screen && buttonGetter ? buttonGetter(*screen.Get()) : nullptr;
        // A button the player cannot press would hold the whole front end behind the background.
        if (!button || !button->Owner()->IsActiveInTree() || !button->Interactable()) {
            TutorialStepDetail::Call(onFinish);
            return;
        }
        FocusOnButton(button, invert);
    }
    void Dispose() override {
        if (clickLive) *clickLive = false;
        if (clickedButton) clickedButton->Clicked.Remove(clickToken);
        clickedButton = nullptr;
        clickToken = 0;
        if (buttonElement) buttonElement->Dispose();
        buttonElement.reset();
    }
    void SetOnEnded(std::function<void()> ended) override { onEnded = std::move(ended); }

    T* Screen() const { return screen.Get(); }
    const TutorialUIElement* ButtonElement() const { return buttonElement.get(); }

private:
    void FocusOnButton(UI::ButtonUI* button, bool invertArrow) {
        clickedButton = button;
        clickLive = std::make_shared<bool>(true);
        // Added after the screen's own handlers, so the button's action runs first. The flag keeps a
        // click raise that started before Dispose from reaching a step that is gone.
        clickToken = button->Clicked.Add(
            [this, live = clickLive] {
                if (!*live) return;
                *live = false;
                if (clickedButton) clickedButton->Clicked.Remove(clickToken);
                clickedButton = nullptr;
                clickToken = 0;
                TutorialStepDetail::Call(onFinish);
            },
            button);
        buttonElement = std::make_unique<TutorialUIElement>(screen.Get(), button->Owner(), invertArrow);
        buttonElement->SetOnScreenGone([this] { TutorialStepDetail::Call(onEnded); });
    }

    // Authored by the flow.
    ButtonGetter buttonGetter;
    bool invert = false;
    // Runtime.
    std::function<void()> onFinish;
    std::function<void()> onEnded;
    std::unique_ptr<TutorialUIElement> buttonElement;
    Engine::Ref<T> screen;
    Engine::Ref<UI::ButtonUI> clickedButton;
    Engine::Event<>::Token clickToken = 0;
    std::shared_ptr<bool> clickLive;
};

class WaitForNextFrameTutorialStep final : public ITutorialStep {
public:
    void Execute(std::function<void()> onFinish) override;
    void Dispose() override {}
};

}  // namespace Morvent::Tutorials

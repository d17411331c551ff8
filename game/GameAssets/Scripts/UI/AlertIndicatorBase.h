#pragma once
// Base of the small alert marks on menu buttons that tell the player an action is possible (a card to
// unlock, a weapon or a talent to buy). A derived mark names the events that may change its condition
// and the condition itself; the base shows the mark (canvas group opacity 1) or hides it (opacity 0).
//
// - On enable: AddListeners(), then SetState(CheckConditions()). A mark whose condition is false is
//   invisible but listening, so a later event can show it.
// - On disable: RemoveListeners().
// - A derived mark calls UpdateState() from its event handlers to re-evaluate its condition.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/CanvasGroup.h"

namespace Morvent {

class AlertIndicatorBase : public Engine::Component {
public:
    // Opacity 1 (true) or 0 (false).
    void SetState(bool visible);
    bool IsVisible() const { return canvasGroup && canvasGroup->Alpha() > 0.0f; }

    template <class V>
    void Fields(V& v) {
        v("canvasGroup", canvasGroup);
    }

protected:
    AlertIndicatorBase() { SkipFrameCalls(); }

    // Subscribes to the events that may change the condition.
    virtual void AddListeners() = 0;
    // Unsubscribes what AddListeners subscribed.
    virtual void RemoveListeners() = 0;
    // Whether the mark is to be shown.
    virtual bool CheckConditions() = 0;

    // SetState(CheckConditions()).
    void UpdateState() { SetState(CheckConditions()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Authored: the mark's canvas group.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Morvent

#pragma once
// The game's button: a press-and-release state machine on the UI toolkit's pointer notifications for its
// own rectangle, with a click sound. Its object needs a graphic that takes pointer hits.
//
// | notification  | acts when       | effect                                                        |
// |---------------|-----------------|---------------------------------------------------------------|
// | pointer down  | interactable    | isPointerEntered = true, then OnPress()                        |
// | pointer exit  | isPressed       | isPressed = false, isReadyToClick = false, then OnUnpress()    |
// | pointer up    | isPointerEntered| isPressed = false, then OnUnpress()                            |
// | pointer click | isReadyToClick  | OnClick(), isPressed = isReadyToClick = false, OnUnpress()     |
//
// OnPress sets isPressed and isReadyToClick; OnUnpress clears isPointerEntered; OnClick fires Clicked,
// then plays the general configuration's click sound. The toolkit sends click after up when the release
// lies over the pressed object, so a tap runs down, up, click (Clicked once, the sound, a second
// unpress). Sliding off before the release runs exit, which cancels the click; the later release does
// nothing. `interactable` is consulted only at pointer down: a press that began while interactable still
// clicks when Interactable is set false before the release. Enabling or disabling the button does not
// reset its flags.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Morvent::UI {

class ButtonUI : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IPointerClickHandler {
public:
    ButtonUI() { SkipFrameCalls(); }

    // Fired on every completed click.
    Engine::Event<> Clicked;
    // Fired on every write of Interactable, with the value written (also when it did not change).
    Engine::Event<bool> StateChanged;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    bool IsPressed() const { return isPressed; }
    bool IsPointerEntered() const { return isPointerEntered; }
    bool IsReadyToClick() const { return isReadyToClick; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    template <class V>
    void Fields(V&) {}

protected:
    virtual void OnPress();
    virtual void OnUnpress();
    virtual void OnClick();

private:
    // Runtime; none of these is authored.
    bool isPressed = false;
    bool isPointerEntered = false;
    bool isReadyToClick = false;
    bool interactable = true;
};

}  // namespace Morvent::UI

#pragma once
// A one-line text entry. A click focuses it; while focused, typed text (from the input system) is
// appended, "Backspace" removes the last character, and "Return", "Enter", "Escape" or a press anywhere
// else ends the edit, raising onEndEdit with the text. The text is capped at characterLimit code points
// (0: no cap) and shown in the text label with rich text off, so whatever the player types shows
// literally. The placeholder shows while the text is empty.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

class InputField final : public Selectable, public IPointerDownHandler, public IPointerClickHandler {
public:
    const std::string& GetText() const { return text; }
    // Capped to the limit; notifies onValueChanged when it changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int CharacterLimit() const { return characterLimit; }
    // Re-caps the current text.
    void SetCharacterLimit(int limit);

    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* label);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) when focused.
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("text", text);
        v("characterLimit", characterLimit);
    }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    void UpdateLabel();

    // Authored.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    std::string text;  // UTF-8
    int characterLimit = 0;
    // Runtime.
    bool focused = false;
    long long pressedFrame = -1;
};

}  // namespace Engine

/*
 * Keeps the edited text, its label and its placeholder in step, and runs the edit from focus to
 * end. Text changes pass through Set, which caps, stores, refreshes the display and then raises
 * onValueChanged. While focused, OnFrame gathers the frame's input into one change; OnPointerDown
 * leaves it a frame number to tell a press on this field from one elsewhere.
 */
#include "engine/ui/InputField.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RichText.h"

ENGINE_COMPONENT(Engine::InputField)

namespace Engine {

namespace {
// Drops the last code point of UTF-8 text.
void PopCodePoint(std::string& s) {
    if (s.empty()) return;
    const int n = CountCodePoints(s);
    // Cuts at a code point boundary, so a two-byte character goes as a whole.
    s.resize(TruncateCodePoints(s, n - 1).size());
}
}  // namespace

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) value.resize(TruncateCodePoints(value, characterLimit).size());
    // Compared after capping, so typing at the limit raises no event.
    const bool changed = value != text;
    text = std::move(value);
    // Runs even for unchanged text, and before the event, so listeners find the label current.
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string value) {
    VisualChanges::Note();
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    VisualChanges::Note();
    Set(std::move(value), false);
}

void InputField::SetCharacterLimit(int limit) {
    VisualChanges::Note();
    characterLimit = limit < 0 ? 0 : limit;
    // Passes a copy of the text. Lowering the limit to 3 turns "hello" into "hel" and notifies.
    Set(text, true);
}

void InputField::SetTextComponent(Text* label) {
    VisualChanges::Note();
    textComponent = label;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    VisualChanges::Note();
    placeholder = graphic;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        label->SetRichText(false);
        label->SetText(text);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a listener that ends the edit again does not raise it twice.
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(const PointerEventData& /*data*/) {
    if (World* w = World::Current()) pressedFrame = w->GetClock().frame;
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::OnCreate() {
    // Loaded text is capped and shown once.
    Set(text, false);
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnFrame() {
    if (!focused) return;
    InputSystem& input = InputSystem::Get();
    // The comparison below needs OnPointerDown to have run earlier in the same frame. When a press
    // elsewhere ends the edit, that frame's typing is not applied.
    const long long frame = World::Get().GetClock().frame;
    // A press anywhere else ends the edit.
    if (input.PrimaryPressedThisFrame() && pressedFrame != frame) {
        DeactivateInputField();
        return;
    }
    // Edits a copy so the frame raises at most one change from here. Backspaces apply before typed
    // text: "cat" with Backspace and "r" becomes "car".
    std::string next = text;
    for (const std::string& key : input.KeysPressedThisFrame()) {
        if (key == "Backspace") PopCodePoint(next);
    }
    // Control characters never enter the text.
    for (char c : input.TextThisFrame()) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // get dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next += c;
    }
    // Stored before the ending keys are checked, so onEndEdit includes text typed in the same
    // frame as Return.
    SetText(std::move(next));
    for (const std::string& key : input.KeysPressedThisFrame()) {
        if (key == "Return" || key == "Enter" || key == "Escape") {
            DeactivateInputField();
            return;
        }
    }
}

}  // namespace Engine

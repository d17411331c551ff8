#pragma once
// A dropdown: a list of option texts and the selected index. Writing the index clamps it to the options
// and notifies onValueChanged when the selection changes (SetValueWithoutNotify does not); the caption
// label shows the selected option after RefreshShownValue or any write. A click opens the list: one item
// per option in a canvas drawn above everything, and a full-screen blocker behind it; choosing an item
// selects it and closes the list, a press on the blocker just closes it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectReference.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    Dropdown() { SkipFrameCalls(); }

    const std::vector<std::string>& Options() const { return options; }
    // Keeps the index; the caption shows nothing until an option exists at it.
    void ClearOptions();
    void AddOption(std::string text);
    void AddOptions(const std::vector<std::string>& texts);

    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Shows the selected option's text in the caption (empty when there is none).
    void RefreshShownValue();

    Text* CaptionText() const { return captionText.Get(); }
    void SetCaptionText(Text* text);

    // The list.
    void Show();
    void Hide();
    bool IsExpanded() const { return list.IsAlive(); }

    Event<int> onValueChanged;

    void OnPointerClick(const PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("captionText", captionText);
        v("options", options);
        v("value", value);
        v("itemHeight", itemHeight);
        v("itemFontSize", itemFontSize);
        v("itemColor", itemColor);
        v("itemTextColor", itemTextColor);
    }

    // Internal: an item of the open list was chosen.
    void Choose(int index);

protected:
    void OnCreate() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

private:
    int Clamp(int index) const;
    void Set(int index, bool notify);

    // Authored.
    Ref<Text> captionText;
    std::vector<std::string> options;
    int value = 0;
    float itemHeight = 60;    // pixels of the canvas
    float itemFontSize = 36;  // pixels of the canvas
    Color itemColor{0.15f, 0.15f, 0.15f, 1};
    Color itemTextColor = Color::White();
    // Runtime.
    Ref<SceneObject> list;
    Ref<SceneObject> blocker;
};

}  // namespace Engine

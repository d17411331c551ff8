#pragma once
// A button: raises onClick when a press on it is released over it while it is interactable. Its object
// needs a graphic that is a hit target (usually an image) for pointers to find it.

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() { SkipFrameCalls(); }

    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Raises onClick as a click would, when interactable (scripted presses, keyboard submit).
    void Click();

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
    }
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Click", &Button::Click);
    }
};

}  // namespace Engine

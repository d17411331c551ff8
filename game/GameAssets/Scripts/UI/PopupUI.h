#pragma once
// Base of the popups: a screen with close buttons. When shown, every button in closeButtons hides the
// popup (Hide without callback) when clicked.

#include <vector>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "GameAssets/Scripts/UI/ScreenUI.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"

namespace Morvent::UI {

class PopupUI : public ScreenUI {
public:
    void Show(ScreenParametersPtr parameters) override;

    template <class V>
    void Fields(V& v) {
        v("closeButtons", closeButtons);
    }

protected:
    PopupUI() = default;

private:
    void OnCloseClicked() { Hide({}); }

    // Authored.
    std::vector<Engine::Ref<ButtonUI>> closeButtons;
};

}  // namespace Morvent::UI

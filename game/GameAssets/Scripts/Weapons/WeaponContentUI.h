#pragma once
// One weapon tile of the weapons screen, configured in the screen template: the weapon's id, whether a
// tap can select it for matches, its owned and not-owned looks and its selection mark. It shows the owned
// look exactly while the weapon is owned, refreshed on every WeaponPurchased while it is enabled. A fake
// tile is decoration: its button takes no taps.

#include <vector>

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Morvent::Weapons {

class WeaponContentUI : public Engine::Component {
public:
    WeaponContentUI() { SkipFrameCalls(); }

    // Raised when the tile's button is clicked.
    Engine::Event<> Clicked;

    int ID() const { return id; }
    bool Primary() const { return primary; }
    bool IsFake() const { return isFake; }
    UI::ButtonUI* Button() const { return button.Get(); }

    // Shows or hides the selection mark.
    void SetSelectedState(bool value);
    // Shows the owned look exactly when the weapon is owned.
    void UpdateOwnedState();

    template <class V>
    void Fields(V& v) {
        v("isFake", isFake);
        v("id", id);
        v("primary", primary);
        v("activeState", activeState);
        v("inactiveState", inactiveState);
        v("selectedState", selectedState);
        v("titles", titles);
        v("button", button);
    }

    // Authored.
    bool isFake = false;
    int id = 0;                                      // weapon id in the weapon bank
    bool primary = false;                            // a tap selects the weapon for matches (when owned)
    Engine::Ref<Engine::SceneObject> activeState;    // shown while owned
    Engine::Ref<Engine::SceneObject> inactiveState;  // shown while not owned
    Engine::Ref<Engine::SceneObject> selectedState;  // the selection mark
    std::vector<Engine::Ref<Engine::Text>> titles;   // typed in the template
    Engine::Ref<UI::ButtonUI> button;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClicked() { Clicked.Invoke(); }
};

}  // namespace Morvent::Weapons

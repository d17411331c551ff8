#pragma once
// The per-item input flags the carried weapons poll. Only the aim flags are written in the game: the touch
// hub's aim start and end set aimInput, toggled when the player's input asks for toggle aiming.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"

namespace Quenra::Vexhold {

class CharacterInput;

class ItemInput : public Engine::Component {
public:
    void OnAimStarted();
    void OnAimEnded();

    bool ToggleAim() const { return toggleAim; }
    CharacterInput* GetCharacterInput() const { return characterInput.Get(); }

    // Runtime flags the weapons read; only the aim flags change in the game.
    bool toggleAim = false;
    bool reloadInput = false;
    bool fireModeSwitchInput = false;
    bool sightModeSwitchInput = false;
    bool aimInput = false;
    bool dropInput = false;
    bool triggredFire = false;
    bool heldFire = false;
    Engine::InputAction throwAction;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ApplyAimStartWhileAiming();

    Engine::Ref<CharacterInput> characterInput;
    bool subscribed = false;
};

}  // namespace Quenra::Vexhold

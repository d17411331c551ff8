/*
 * Turns the touch hub's aim events into the aim flag that weapons poll, reading the toggle
 * preference afresh each frame from the player's input above it.
 */
#include "Vexhold/Scripts/Inventory/ItemInput.h"

#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::ItemInput)

namespace Quenra::Vexhold {

using Kettrel::MobileInput::MobileInputController;

void ItemInput::OnFirstFrame() {
    characterInput = Engine::Ref<CharacterInput>(Owner()->GetComponentInParent<CharacterInput>());
    if (MobileInputController* hub = MobileInputController::Instance()) {
        hub->AimStarted.Add(this, &ItemInput::OnAimStarted);
        hub->AimEnded.Add(this, &ItemInput::OnAimEnded);
        // Records that the handlers were added, so destruction removes them only in that case.
        subscribed = true;
    }
    ApplyAimStartWhileAiming();
}

void ItemInput::OnEnable() {
    ApplyAimStartWhileAiming();
}

void ItemInput::OnFrame() {
    if (const CharacterInput* input = characterInput.Get()) toggleAim = input->toggleAim;
}

void ItemInput::OnDestroy() {
    if (!subscribed) return;
    if (MobileInputController* hub = MobileInputController::Instance()) {
        hub->AimStarted.Remove(this, &ItemInput::OnAimStarted);
        hub->AimEnded.Remove(this, &ItemInput::OnAimEnded);
    }
}

void ItemInput::ApplyAimStartWhileAiming() {
    const MobileInputController* hub = MobileInputController::Instance();
    if (hub != nullptr && hub->isAiming) OnAimStarted();
}

void ItemInput::OnAimStarted() {
    // With toggling, two starts take aimInput from false to true and back to false; without it, a
    // repeated start leaves it true.
    aimInput = toggleAim ? !aimInput : true;
}

void ItemInput::OnAimEnded() {
    // In toggle mode the release must change nothing, or the aim would end with the touch.
    if (!toggleAim) aimInput = false;
}

}  // namespace Quenra::Vexhold

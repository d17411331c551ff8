#include "MobileInput/Scripts/MobileInputController.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::MobileInputController)

namespace Kettrel::MobileInput {

void MobileInputController::OnCreate() {
    instance = Engine::Ref<MobileInputController>(this);
}

void MobileInputController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Kettrel::MobileInput

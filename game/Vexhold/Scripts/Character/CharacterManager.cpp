#include "Vexhold/Scripts/Character/CharacterManager.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::CharacterManager)

namespace Quenra::Vexhold {

void CharacterManager::OnFirstFrame() {
    Engine::SceneObject* self = Owner();
    character = InterfaceRef<ICharacterController>(self->GetComponent<ICharacterController>());
    actor = Engine::Ref<Actor>(self->GetComponent<Actor>());
    characterInput = Engine::Ref<CharacterInput>(self->GetComponent<CharacterInput>());
    CameraManager* camera = self->GetComponentInChildren<CameraManager>();
    if (camera == nullptr) camera = self->GetComponentInParent<CameraManager>();
    cameraManager = Engine::Ref<CameraManager>(camera);
}

}  // namespace Quenra::Vexhold

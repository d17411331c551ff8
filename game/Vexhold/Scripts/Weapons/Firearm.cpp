#include "Vexhold/Scripts/Weapons/Firearm.h"

#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Firearm)

namespace Quenra::Vexhold {

void Firearm::OnCreate() {
    Setup(itemName, replacement, nullptr);
    SetFirearm(this);
    attachmentsManager =
        Engine::Ref<FirearmAttachmentsManager>(Owner()->GetComponent<FirearmAttachmentsManager>());
}

}  // namespace Quenra::Vexhold

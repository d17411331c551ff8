/*
 * Finds the Attachment on its own object at creation and asks it again at each IsUsed call, so a
 * changed selection counts without any notification.
 */
#include "Vexhold/Scripts/Weapons/Attachments/AttachementBehavior.h"

#include "Vexhold/Scripts/Weapons/Attachments/Attachment.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::AttachementBehavior)

namespace Quenra::Vexhold {

void AttachementBehavior::OnCreate() {
    attachment = Engine::Ref<Attachment>(Owner()->GetComponent<Attachment>());
}

bool AttachementBehavior::IsUsed() const {
    const Attachment* own = attachment.Get();
    return own != nullptr && own->IsUsed();
}

}  // namespace Quenra::Vexhold

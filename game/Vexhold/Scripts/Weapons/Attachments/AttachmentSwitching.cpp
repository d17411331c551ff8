/*
 * Stores the chosen attachment name of each kind and announces it through static events, with one
 * registered instance. Each Switch method stores the name before raising anything, so a listener
 * that reads the switcher already finds the new value. The events fire even when the name is
 * unchanged.
 */
#include "Vexhold/Scripts/Weapons/Attachments/AttachmentSwitching.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(Quenra::Vexhold::AttachmentSwitching)

namespace Quenra::Vexhold {

void AttachmentSwitching::OnCreate() {
    // A reference to a destroyed switcher does not count, so a later one can take over.
    if (instance.IsAlive() && instance.Get() != this) {
        Engine::Destroy(Owner());
        return;
    }
    instance = Engine::Ref<AttachmentSwitching>(this);
}

void AttachmentSwitching::OnDestroy() {
    // A rejected duplicate must not clear the surviving instance when it is destroyed itself.
    if (instance.Get() == this) instance.Reset();
}

void AttachmentSwitching::SwitchSight(const std::string& name) {
    sight = name;
    OnSwitch.Invoke();
    OnSightSwitch.Invoke();
}
void AttachmentSwitching::SwitchMuzzle(const std::string& name) {
    muzzle = name;
    OnSwitch.Invoke();
    OnMuzzleSwitch.Invoke();
}
void AttachmentSwitching::SwitchMagazine(const std::string& name) {
    magazine = name;
    OnSwitch.Invoke();
    OnMagazineSwitch.Invoke();
}
void AttachmentSwitching::SwitchStock(const std::string& name) {
    stock = name;
    OnSwitch.Invoke();
    OnStockSwitch.Invoke();
}
void AttachmentSwitching::SwitchLaser(const std::string& name) {
    laser = name;
    OnSwitch.Invoke();
    OnLaserSwitch.Invoke();
}

}  // namespace Quenra::Vexhold

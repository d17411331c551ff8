#pragma once
// A carried gun. Declared here with what the inventory and the pickups use: the item set-up at creation
// (name and drop replacement), the attachment selection and the magazine count. The firearm (preset,
// firing, ammunition, reload, recoil, spread) completes this component, taking the name and replacement
// from its preset.

#include <memory>
#include <string>

#include "Vexhold/Scripts/Inventory/Weapon.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class FirearmAttachmentsManager;

class Firearm : public Weapon {
public:
    template <class V>
    void Fields(V& v) {
        v("itemName", itemName);
        v("replacement", replacement);
        v("remainingAmmoCount", remainingAmmoCount);
    }

    FirearmAttachmentsManager* AttachmentsManager() const { return attachmentsManager.Get(); }
    // Rounds in the magazine.
    int RemainingAmmoCount() const { return remainingAmmoCount; }
    void SetRemainingAmmoCount(int value) { remainingAmmoCount = value; }

protected:
    void OnCreate() override;

private:
    // Authored.
    std::string itemName;
    std::shared_ptr<Engine::ObjectTemplate> replacement;  // the pickup left when the gun is dropped
    int remainingAmmoCount = 0;

    // Runtime.
    Engine::Ref<FirearmAttachmentsManager> attachmentsManager;
};

}  // namespace Quenra::Vexhold

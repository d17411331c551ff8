#pragma once
// One attachment of a gun: a container object under the firearm holding the attachment's model as its
// children and one kind component (sight, muzzle, magazine, stock or laser). Every frame it shows its model
// only while it is the manager's selection of its kind and, while selected, pushes its effect:
// - sight: the preset at `index` into the weapon motion's aim pose (the sight-mode switch input steps the
//   index, cycling);
// - muzzle: the firearm's shot sound and muzzle effects;
// - magazine: the firearm's magazine capacity (overriding the magazine cards while selected);
// - laser and stock: only their models.

#include <string>

#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quenra::Vexhold {

class AttachmentMagazine;
class AttachmentMuzzle;
class AttachmentSight;
class AttachmentStock;
class Firearm;
class LaserSight;

class Attachment : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
    }

    // Whether this is the manager's selection of its kind; false without a manager.
    bool IsUsed() const;
    // The kind given by the kind component on the object (sight first when several are present).
    AttachmentKind Kind() const;

    FirearmAttachmentsManager* Manager() const { return firearmAttachmentsManager.Get(); }
    Firearm* Target() const { return target.Get(); }

    // Authored.
    std::string Name;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowModel(bool shown);
    bool Selected(AttachmentKind kind) const;
    void PushSight(AttachmentSight& kind);

    Engine::Ref<FirearmAttachmentsManager> firearmAttachmentsManager;
    Engine::Ref<Firearm> target;
    Engine::Ref<AttachmentSight> sight;
    Engine::Ref<AttachmentMagazine> magazine;
    Engine::Ref<AttachmentStock> stock;
    Engine::Ref<LaserSight> laser;
    Engine::Ref<AttachmentMuzzle> muzzle;
};

}  // namespace Quenra::Vexhold

/*
 * Ties an attachment to its gun and applies it frame by frame. OnCreate looks up the manager and
 * the firearm through the parents, and the kind components on the object itself. OnFrame compares
 * Name with the manager's selection, shows or hides the model and writes the effect into the gun.
 * Effects are written again on each frame while selected; deselecting hides the model but restores
 * no earlier value.
 */
#include "Vexhold/Scripts/Weapons/Attachments/Attachment.h"

#include <algorithm>

#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Weapons/Attachments/AttachmentKinds.h"
#include "Vexhold/Scripts/Weapons/Attachments/LaserSight.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Attachment)
ENGINE_COMPONENT(Quenra::Vexhold::AttachmentSight)
ENGINE_COMPONENT(Quenra::Vexhold::AttachmentMuzzle)
ENGINE_COMPONENT(Quenra::Vexhold::AttachmentMagazine)
ENGINE_COMPONENT(Quenra::Vexhold::AttachmentStock)

namespace Quenra::Vexhold {

void Attachment::OnCreate() {
    Engine::SceneObject* self = Owner();
    firearmAttachmentsManager =
        Engine::Ref<FirearmAttachmentsManager>(self->GetComponentInParent<FirearmAttachmentsManager>());
    target = Engine::Ref<Firearm>(self->GetComponentInParent<Firearm>());
    sight = Engine::Ref<AttachmentSight>(self->GetComponent<AttachmentSight>());
    magazine = Engine::Ref<AttachmentMagazine>(self->GetComponent<AttachmentMagazine>());
    stock = Engine::Ref<AttachmentStock>(self->GetComponent<AttachmentStock>());
    laser = Engine::Ref<LaserSight>(self->GetComponent<LaserSight>());
    muzzle = Engine::Ref<AttachmentMuzzle>(self->GetComponent<AttachmentMuzzle>());
}

AttachmentKind Attachment::Kind() const {
    if (sight.Get() != nullptr) return AttachmentKind::Sight;
    if (magazine.Get() != nullptr) return AttachmentKind::Magazine;
    if (stock.Get() != nullptr) return AttachmentKind::Stock;
    if (laser.Get() != nullptr) return AttachmentKind::Laser;
    // Also the answer when the object has no kind component at all.
    return AttachmentKind::Muzzle;
}

bool Attachment::Selected(AttachmentKind kind) const {
    const FirearmAttachmentsManager* manager = firearmAttachmentsManager.Get();
    // The match is by exact name, so attachments of one kind under the same gun need distinct
    // names to be chosen separately.
    return manager != nullptr && Name == manager->Selection(kind);
}

bool Attachment::IsUsed() const {
    return Selected(Kind());
}

void Attachment::ShowModel(bool shown) {
    Engine::SceneObject* self = Owner();
    // Only the children are switched; the attachment's own object keeps its state.
    for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(shown);
}

void Attachment::OnFrame() {
    const bool haveManager = firearmAttachmentsManager.Get() != nullptr;
    Firearm* gun = target.Get();
    // Each kind is tested on its own rather than through Kind(), so an object with several kind
    // components applies each selected one, and the last ShowModel call decides whether the model
    // is visible.
    if (AttachmentSight* kind = sight.Get()) {
        const bool selected = Selected(AttachmentKind::Sight);
        ShowModel(selected);
        if (selected && gun != nullptr) PushSight(*kind);
    }
    if (AttachmentMuzzle* kind = muzzle.Get()) {
        const bool selected = Selected(AttachmentKind::Muzzle);
        ShowModel(selected);
        if (selected && gun != nullptr) {
            gun->SetCurrentFireAudio(kind->fireSFX);
            gun->SetVFX(kind->muzzleEffects);
        }
    }
    if (AttachmentMagazine* kind = magazine.Get()) {
        const bool selected = Selected(AttachmentKind::Magazine);
        ShowModel(selected);
        if (selected && gun != nullptr) gun->SetMagazineCapacity(kind->capacity);
    }
    // Without a manager the laser's model keeps its current state, whereas the other kinds are
    // hidden.
    if (laser.Get() != nullptr && haveManager) ShowModel(Selected(AttachmentKind::Laser));
    if (stock.Get() != nullptr) ShowModel(Selected(AttachmentKind::Stock));
}

// The caller must have checked that the firearm exists, since it is used here without a test.
void Attachment::PushSight(AttachmentSight& kind) {
    Firearm* gun = target.Get();
    const int count = static_cast<int>(kind.presets.size());
    // With no presets, index 0 would read past the end of the vector below.
    if (count == 0) return;
    const ItemInput* input = gun->GetItemInput();
    // The step comes before the motion check, so a switch is counted even when there is no motion
    // to write to.
    if (input != nullptr && input->sightModeSwitchInput) ++kind.index;
    // The clamp handles a stray authored index and the next line wraps. With 3 presets, stepping
    // from 2 gives 3 and then 0; an index of -4 becomes 0, and 9 becomes 3 and then 0.
    kind.index = std::clamp(kind.index, 0, count);
    if (kind.index >= count) kind.index = 0;
    FPSMotion* motion = gun->GetMotion();
    if (motion == nullptr) return;
    const AttachmentSight::SightPreset& preset = kind.presets[static_cast<std::size_t>(kind.index)];
    motion->aimOffcet = preset.position;
    motion->aimRotation = preset.rotation;
    motion->leanOffset = preset.leanOffset;
    motion->aimFieldOfView = preset.fieldOfView;
    motion->aimWeaponFieldOfview = preset.weaponFieldOfView;
    motion->aimSpeed = preset.aimDownSightSpeed;
}

}  // namespace Quenra::Vexhold

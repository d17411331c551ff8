#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::FirearmAttachmentsManager)

namespace Quenra::Vexhold {

void FirearmAttachmentsManager::CopyFrom(const FirearmAttachmentsManager& other) {
    sight = other.sight;
    magazine = other.magazine;
    stock = other.stock;
    muzzle = other.muzzle;
    laser = other.laser;
}

}  // namespace Quenra::Vexhold

#include "Vexhold/Scripts/Weapons/FirearmData.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Quenra::Vexhold::FirearmData)

namespace Quenra::Vexhold {

FirearmData::FirearmData() {
    // Flat tangents at both keys: 1 - 3t^2 + 2t^3 between them.
    damageRangeCurve.AddKey(0.0f, 1.0f);
    damageRangeCurve.AddKey(1.0f, 0.0f);
}

float FirearmData::ShotInterval() const {
    if (fireRate == 0.0f) return 0.0f;
    return static_cast<float>(static_cast<int>(fireRateUnit)) / fireRate;
}

}  // namespace Quenra::Vexhold

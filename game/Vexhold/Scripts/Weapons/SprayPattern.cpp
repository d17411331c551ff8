/*
 * Bends a shot's aim toward a random or curve-driven target, with a strength that attachments
 * scale. GetPattern picks the target and asks GetAmount how far to pull; a null firearm is
 * accepted and counts as a full magazine with no attachments.
 */
#include "Vexhold/Scripts/Weapons/SprayPattern.h"

#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "engine/math/Random.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Quenra::Vexhold::SprayPattern)

namespace Quenra::Vexhold {

SprayPattern::SprayPattern() {
    vertical.AddKey(0.0f, 0.0f);
    vertical.AddKey(1.0f, 0.0f);
    horizontal.AddKey(0.0f, 0.0f);
    horizontal.AddKey(1.0f, 0.0f);
}

float SprayPattern::GetAmount(const Firearm* firearm) const {
    const FirearmAttachmentsManager* attachments =
        firearm != nullptr ? firearm->AttachmentsManager() : nullptr;
    return amount * (attachments != nullptr ? attachments->spread() : 1.0f);
}

Engine::Vector3 SprayPattern::GetPattern(const Firearm* firearm, const Engine::Vector3& direction) const {
    Engine::Vector3 target;
    if (random) {
        target = Engine::Random::InsideUnitSphere();
    } else {
        const float q = firearm != nullptr ? firearm->GetReservePercentage() : 1.0f;
        target = Engine::Vector3(vertical.Evaluate(q), horizontal.Evaluate(q), 0.0f);
    }
    // With amount 9 and an attachment spread of 0.5, the fraction is 4.5 / 180 = 0.025 of the way
    // to the target.
    return Engine::Vector3::Slerp(direction, target, GetAmount(firearm) / 180.0f);
}

}  // namespace Quenra::Vexhold

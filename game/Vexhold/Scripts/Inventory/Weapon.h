#pragma once
// The base of carried weapons: the firearm and the throwable. It is the type of the roster slots' default
// weapon lists and of the shop's weapon templates. The firearm's enumerations (FireMode,
// ShootingMechanism, FireRateUnit, RechargingType, ReloadType) are declared here with the firearm.

#include "Vexhold/Scripts/Inventory/Item.h"

namespace Quenra::Vexhold {

class Weapon : public Item {
public:
    ~Weapon() override = 0;

protected:
    Weapon() = default;
};

inline Weapon::~Weapon() = default;

}  // namespace Quenra::Vexhold

#pragma once
// The weapon item bank, "DataBanks/WeaponsBank" (Global::WeaponsBank()). Weapon 1 is the weapon every
// new player owns and has selected; ids run from 1 without gaps (preview models are indexed by id - 1).

#include "GameAssets/Scripts/Common/DataBanks/DataBank.h"
#include "GameAssets/Scripts/Common/DataBanks/DataBankItemID.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"

namespace Morvent::Weapons {

class WeaponsBank : public DataBanks::DataBank<WeaponsBank, WeaponConfig> {};

// A reference to a weapon of the bank, authored as {"id": 2}.
struct WeaponID : DataBanks::DataBankItemID<WeaponsBank, WeaponConfig> {};

}  // namespace Morvent::Weapons

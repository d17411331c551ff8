#pragma once
// The 25 kinds of perk card. The values are stored in the card bank and never renumbered. Five kinds
// (BulletSlowdown, CombatRobot, DoubleJump, KnifeFight, Scout) have no effect anywhere; their cards exist
// in the bank and are authored disabled, so they are neither offered nor sold.

#include <cstdint>

namespace Morvent::Cards {

enum class ECardType : std::int32_t {
    Berserk = 0,           // hit by an enemy: the holder's body speeds up by v for d s
    BigHeads = 1,          // the other side's bots get heads scaled by v
    BigMagazine = 2,       // team 1: the player's whole reserve goes into the magazine
    BulletSlowdown = 3,    // no effect
    CombatRobot = 4,       // no effect
    Damage = 5,            // the holder's damage times (1 + v), gold guns
    DoubleJump = 6,        // no effect
    Endurance = 7,         // maximum health times v at activation
    ExplosiveBullets = 8,  // hits explode for v times their damage within 5 units
    FreeFragments = 9,     // v fragments every d s
    HealthyJumps = 10,     // team 1: the player heals v per jump
    IceBullets = 11,       // the other side's hit bodies slow to v for d s
    Investments = 12,      // fragments credited times v
    KnifeFight = 13,       // no effect
    Money = 14,            // kill money times v
    MoreAmmo = 15,         // team 1: magazine capacity times v
    NoDoors = 16,          // every door hidden for the round
    QuickHands = 17,       // team 1: reload time times v
    Regeneration = 18,     // heal v every d s
    Scout = 19,            // no effect
    Shackles = 20,         // the other side moves at v times its speed
    SmallHeads = 21,       // the holder's bots get heads scaled by v
    Speed = 22,            // the holder moves at v times its speed
    Vampirism = 23,        // heal v times the damage dealt
    XRayVision = 24,       // team 1: outlines on every team-2 bot
};

}  // namespace Morvent::Cards

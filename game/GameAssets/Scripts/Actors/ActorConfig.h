#pragma once
// An older record of a body's base values (health, armour, movement). Nothing in the game reads it; the
// body templates carry these values.

#include "engine/resources/Asset.h"

namespace Morvent::Actors {

class ActorConfig : public Engine::Asset {
public:
    float Health() const { return health; }
    float MaxHealth() const { return maxHealth; }
    float StartArmor() const { return startArmor; }
    float MaxArmor() const { return maxArmor; }
    float MovementSpeed() const { return movementSpeed; }
    float RunMultiplierSpeed() const { return runMultiplierSpeed; }
    float JumpForce() const { return jumpForce; }

    template <class V>
    void Fields(V& v) {
        v("health", health);
        v("maxHealth", maxHealth);
        v("startArmor", startArmor);
        v("maxArmor", maxArmor);
        v("movementSpeed", movementSpeed);
        v("runMultiplierSpeed", runMultiplierSpeed);
        v("jumpForce", jumpForce);
    }

private:
    // Authored (in this order).
    float health = 0.0f;
    float maxHealth = 0.0f;
    float startArmor = 0.0f;
    float maxArmor = 0.0f;
    float movementSpeed = 0.0f;       // units per second
    float runMultiplierSpeed = 0.0f;  // factor
    float jumpForce = 0.0f;
};

}  // namespace Morvent::Actors

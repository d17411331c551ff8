#pragma once
// An older record of a bot's perception and aim values. Nothing in the game reads it; bots take their
// tuning from the bots' configuration (AIParameters).

#include "engine/resources/Asset.h"

namespace Morvent::Actors {

class BotConfig : public Engine::Asset {
public:
    float DetectionRange() const { return detectionRange; }
    float SightDistanceRange() const { return sightDistanceRange; }
    float SightCircleRange() const { return sightCircleRange; }
    float ReactionTime() const { return reactionTime; }
    float ShootRange() const { return shootRange; }
    float RotationSpeed() const { return rotationSpeed; }

    template <class V>
    void Fields(V& v) {
        v("detectionRange", detectionRange);
        v("sightDistanceRange", sightDistanceRange);
        v("sightCircleRange", sightCircleRange);
        v("reactionTime", reactionTime);
        v("shootRange", shootRange);
        v("rotationSpeed", rotationSpeed);
    }

private:
    // Authored (in this order).
    float detectionRange = 0.0f;      // units
    float sightDistanceRange = 0.0f;  // units
    float sightCircleRange = 0.0f;
    float reactionTime = 0.0f;   // seconds
    float shootRange = 0.0f;     // units
    float rotationSpeed = 0.0f;  // degrees per second
};

}  // namespace Morvent::Actors

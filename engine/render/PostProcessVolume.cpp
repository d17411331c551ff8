/*
 * Finds the volumes of the running world and keeps each blend weight that is set within 0..1.
 */
#include "engine/render/PostProcessVolume.h"

#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Engine::PostProcessVolume)

namespace Engine {

std::vector<PostProcessVolume*> PostProcessVolume::ActiveVolumes() {
    World* world = World::Current();
    return world ? world->FindAll<PostProcessVolume>() : std::vector<PostProcessVolume*>{};
}

void PostProcessVolume::SetWeight(float value) {
    VisualChanges::Note();
    // A NaN has no place in 0..1, so the old weight stays.
    if (std::isnan(value)) return;
    weight = Mathf::Clamp01(value);
}

}  // namespace Engine

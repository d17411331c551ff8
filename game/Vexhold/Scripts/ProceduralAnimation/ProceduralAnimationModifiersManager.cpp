/*
 * Collects the enabled modifiers before the first frame and then answers each getter by adding up
 * what those modifiers report at that moment. The six sums share one list and one helper, so a
 * changed offset shows in the next call without a refresh.
 */
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationModifiersManager.h"

#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationModifier.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Animation::ProceduralAnimationModifiersManager)

namespace Quenra::Vexhold::Animation {

void ProceduralAnimationModifiersManager::OnFirstFrame() {
    RefreshClips();
}

void ProceduralAnimationModifiersManager::RefreshClips() {
    modifiers.clear();
    for (ProceduralAnimationModifier* modifier :
         Owner()->GetComponentsInChildren<ProceduralAnimationModifier>()) {
        // The enabled state is tested only here: a modifier disabled later still counts, and one
        // enabled later is left out, until RefreshClips runs again.
        if (modifier->IsEnabled()) modifiers.emplace_back(modifier);
    }
}

template <class Read>
Engine::Vector3 ProceduralAnimationModifiersManager::Sum(Read read) const {
    Engine::Vector3 total;
    for (const auto& ref : modifiers) {
        // An entry whose reference yields no object adds nothing. Offsets (1, 0, 0) and (0, 2, 0)
        // sum to (1, 2, 0), whatever the order of the list.
        if (const ProceduralAnimationModifier* modifier = ref.Get()) total += read(*modifier);
    }
    return total;
}

Engine::Vector3 ProceduralAnimationModifiersManager::GetPositionOffset() const {
    return Sum([](const ProceduralAnimationModifier& m) { return m.positionOffset(); });
}
Engine::Vector3 ProceduralAnimationModifiersManager::GetRotationOffset() const {
    return Sum([](const ProceduralAnimationModifier& m) { return m.rotationOffset(); });
}
Engine::Vector3 ProceduralAnimationModifiersManager::GetDefaultPosition() const {
    return Sum([](const ProceduralAnimationModifier& m) { return m.defaultPosition(); });
}
Engine::Vector3 ProceduralAnimationModifiersManager::GetDefaultRotation() const {
    return Sum([](const ProceduralAnimationModifier& m) { return m.defaultRotation(); });
}
Engine::Vector3 ProceduralAnimationModifiersManager::GetTargetPosition() const {
    return Sum([](const ProceduralAnimationModifier& m) { return m.targetPosition(); });
}
Engine::Vector3 ProceduralAnimationModifiersManager::GetTargetRotation() const {
    return Sum([](const ProceduralAnimationModifier& m) { return m.targetRotation(); });
}

}  // namespace Quenra::Vexhold::Animation

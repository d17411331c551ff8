#pragma once
// The modifiers of one procedural animation clip: every active modifier on the clip's object or below,
// found before its first frame, and the sums of their six offsets (zero without modifiers).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold::Animation {

class ProceduralAnimationModifier;

class ProceduralAnimationModifiersManager : public Engine::Component {
public:
    Engine::Vector3 GetPositionOffset() const;
    Engine::Vector3 GetRotationOffset() const;
    Engine::Vector3 GetDefaultPosition() const;
    Engine::Vector3 GetDefaultRotation() const;
    Engine::Vector3 GetPosition() const { return GetTargetPosition(); }
    Engine::Vector3 GetTargetPosition() const;
    Engine::Vector3 GetRotation() const { return GetTargetRotation(); }
    Engine::Vector3 GetTargetRotation() const;
    // Finds the modifiers again.
    void RefreshClips();

    const std::vector<Engine::Ref<ProceduralAnimationModifier>>& Modifiers() const { return modifiers; }

protected:
    void OnFirstFrame() override;

private:
    template <class Read>
    Engine::Vector3 Sum(Read read) const;

    std::vector<Engine::Ref<ProceduralAnimationModifier>> modifiers;
};

}  // namespace Quenra::Vexhold::Animation

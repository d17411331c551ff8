/*
 * Adds the poses of the enabled clips to a stored rest pose and writes the result to the transform
 * on each frame. OnCreate stores the rest pose and OnEnable fills the clip list; OnFrame relies on
 * both, so they have to come first.
 */
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimator.h"

#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Quenra::Vexhold::Animation::ProceduralAnimator)

namespace Quenra::Vexhold::Animation {

void ProceduralAnimator::OnCreate() {
    defaultPosition = GetTransform()->LocalPosition();
    defaultRotation = GetTransform()->LocalEulerAngles();
}

void ProceduralAnimator::OnEnable() {
    if (layersHolder.Get() == nullptr) layersHolder = Engine::Ref<Engine::Transform>(GetTransform());
    RefreshClips();
}

std::vector<Engine::Ref<ProceduralAnimation>> ProceduralAnimator::RefreshClips() {
    clips.clear();
    if (const Engine::Transform* holder = layersHolder.Get()) {
        for (ProceduralAnimation* clip : holder->Owner()->GetComponentsInChildren<ProceduralAnimation>()) {
            if (clip->IsEnabled()) clips.emplace_back(clip);
        }
    }
    return clips;
}

ProceduralAnimation* ProceduralAnimator::GetClip(const std::string& name) {
    // The new scan lets a clip enabled since the last one be found, and it also replaces the list
    // that OnFrame sums.
    RefreshClips();
    for (const auto& ref : clips) {
        if (ProceduralAnimation* clip = ref.Get(); clip != nullptr && clip->Name == name) return clip;
    }
    return nullptr;
}

Engine::Vector3 ProceduralAnimator::targetPosition() const {
    Engine::Vector3 sum;
    for (const auto& ref : clips) {
        if (const ProceduralAnimation* clip = ref.Get()) sum += clip->targetPosition();
    }
    // The product is clamped, not each factor: weight 2 with positionWeight 0.25 gives 0.5, while
    // 2 with 1 is cut to 1.
    return sum * Engine::Mathf::Clamp01(weight * positionWeight);
}

Engine::Vector3 ProceduralAnimator::targetRotation() const {
    Engine::Vector3 sum;
    for (const auto& ref : clips) {
        if (const ProceduralAnimation* clip = ref.Get()) sum += clip->targetRotation();
    }
    return sum * Engine::Mathf::Clamp01(weight * rotationWeight);
}

void ProceduralAnimator::OnFrame() {
    Engine::Transform* own = GetTransform();
    // Starting from the rest pose instead of the current pose keeps the offsets from piling up
    // frame after frame.
    own->SetLocalPosition(defaultPosition + targetPosition());
    own->SetLocalRotation(Engine::Quaternion::Euler(defaultRotation + targetRotation()));
}

}  // namespace Quenra::Vexhold::Animation

/*
 * Caches the object's animator on the first frame, then in each IK callback reads both target
 * references afresh and writes the goal of each hand whose target resolves. Targets replaced
 * through SetTargets therefore take effect at the next pass, and a null one releases its hand.
 */
#include "AnimatorIK.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Animations::AnimatorIK)

namespace Morvent::Animations {

void AnimatorIK::SetTargets(Engine::Transform* left, Engine::Transform* right) {
    leftIK = Engine::Ref<Engine::Transform>(left);
    rightIK = Engine::Ref<Engine::Transform>(right);
}

void AnimatorIK::OnFirstFrame() {
    animator = Engine::Ref<Engine::Animator>(Owner()->GetComponent<Engine::Animator>());
}

void AnimatorIK::OnAnimatorIK(int /*layer*/) {
    Engine::Animator* target = animator.Get();
    // Without an animator the pass sets no goal, whatever the targets are.
    if (target == nullptr) return;
    if (const Engine::Transform* left = leftIK.Get()) Pin(*target, Engine::IKGoal::LeftHand, *left);
    if (const Engine::Transform* right = rightIK.Get()) Pin(*target, Engine::IKGoal::RightHand, *right);
}

bool AnimatorIK::ReadsGoalsOnlyFrom(std::vector<const Engine::Transform*>& sources) const {
    // An empty target is added as nullptr, so the list always grows by two entries, left first.
    sources.push_back(leftIK.Get());
    sources.push_back(rightIK.Get());
    return true;
}

void AnimatorIK::Pin(Engine::Animator& body, Engine::IKGoal goal, const Engine::Transform& target) {
    body.SetIKPositionWeight(goal, 1.0f);
    body.SetIKRotationWeight(goal, 1.0f);
    body.SetIKPosition(goal, target.Position());
    body.SetIKRotation(goal, target.Rotation());
}

}  // namespace Morvent::Animations

#pragma once
// Hand placement of a bot body: pins both hands to two target transforms on the carried weapon through
// the animator's hand IK. Sits on the object of the body's animator, which calls it in every IK pass (once
// per layer); each pass sets, for every target that is set, the hand goal's position and rotation to the
// target's world pose with both weights 1. An empty target leaves that hand to the animation. The bot
// destroys this component when it dies, which ends the pinning.

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"

namespace Morvent::Animations {

class AnimatorIK : public Engine::Component, public Engine::IAnimatorIKReceiver {
public:
    template <class V>
    void Fields(V& v) {
        v("leftIK", leftIK);
        v("rightIK", rightIK);
    }

    Engine::Transform* LeftIK() const { return leftIK.Get(); }
    Engine::Transform* RightIK() const { return rightIK.Get(); }
    void SetTargets(Engine::Transform* left, Engine::Transform* right);

    void OnAnimatorIK(int layer) override;
    // The goals come from the two targets' world poses alone, and nothing is moved.
    bool ReadsGoalsOnlyFrom(std::vector<const Engine::Transform*>& sources) const override;

protected:
    // Finds the animator on the same object.
    void OnFirstFrame() override;

private:
    static void Pin(Engine::Animator& body, Engine::IKGoal goal, const Engine::Transform& target);

    // Authored.
    Engine::Ref<Engine::Transform> leftIK;   // left-hand target on the weapon; may be empty
    Engine::Ref<Engine::Transform> rightIK;  // right-hand target; may be empty

    // Runtime.
    Engine::Ref<Engine::Animator> animator;  // the body's animator, found before the first frame
};

}  // namespace Morvent::Animations

#pragma once
// A standalone ragdoll switch: when created it takes every physics body below its object and makes them
// kinematic, so the animator poses the body. Activate hands the body to physics (animator off, bodies
// dynamic); Restore gives it back to the animator.

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace Morvent::Animations {

class RagdollController : public Engine::Component {
public:
    RagdollController() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("animationController", animationController);
    }
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Activate", &RagdollController::Activate);
        t.Add("Restore", &RagdollController::Restore);
    }

    void Activate();
    void Restore();
    const std::vector<Engine::Ref<Engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }

protected:
    void OnCreate() override;

private:
    void SetKinematic(bool value);

    // Authored (the animator on the object when unset).
    Engine::Ref<Engine::Animator> animationController;

    // Runtime.
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
};

}  // namespace Morvent::Animations

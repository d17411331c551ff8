#pragma once
// The framework's swinging door (not the game's map door). Each use toggles it; it opens away from the
// user, and its pivot eases toward the open or closed rotation every frame. Explosions toggle it through
// the transform form.

#include <string>

#include "Vexhold/Scripts/Interaction/IInteractable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

class Door : public Engine::Component, public IInteractable {
public:
    template <class V>
    void Fields(V& v) {
        v("interactionName", interactionName);
        v("pivot", pivot);
        v("roughness", roughness);
        v("openRotation", openRotation);
    }

    void Interact(InteractablesManager* source) override;
    void Interact(Engine::Transform* source);
    Engine::Transform* GetTransform() const override { return Component::GetTransform(); }
    std::string GetInteractionName() const override { return interactionName; }

    bool IsOpen() const { return isOpen; }
    const Engine::Vector3& TargetRotation() const { return targetRotation; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Toggle(const Engine::Vector3& sourcePosition);

    // Authored.
    std::string interactionName = "Open/Close";
    Engine::Ref<Engine::Transform> pivot;        // the part that swings
    float roughness = 10.0f;                     // easing rate per second
    Engine::Vector3 openRotation{0, -90.0f, 0};  // Euler degrees of the open swing

    // Runtime.
    Engine::Vector3 targetRotation;       // Euler degrees added to the rest rotation
    Engine::Vector3 defaultRotation;      // the pivot's local Euler angles before the first frame
    [[maybe_unused]] float timer = 0.0f;  // not read
    bool isOpen = false;
};

}  // namespace Quenra::Vexhold

/*
 * Three engine callbacks share one copy step, and updateMode lets at most one of them through, so
 * the pose is taken once per cycle.
 */
#include "Vexhold/Scripts/Other/CopyTransform.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::CopyTransform)

namespace Quenra::Vexhold {

void CopyTransform::OnFrame() {
    if (updateMode == UpdateMode::Frame) Follow();
}

void CopyTransform::OnPhysicsStep() {
    if (updateMode == UpdateMode::PhysicsStep) Follow();
}

void CopyTransform::OnLateFrame() {
    if (updateMode == UpdateMode::LateFrame) Follow();
}

void CopyTransform::Follow() {
    const Engine::Transform* source = target.Get();
    // A target that is unset or gone leaves the object at its last pose.
    if (source == nullptr) return;
    if (position) GetTransform()->SetPosition(source->Position());
    if (rotation) GetTransform()->SetRotation(source->Rotation());
}

}  // namespace Quenra::Vexhold

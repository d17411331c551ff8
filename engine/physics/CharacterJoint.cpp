/*
 * Ties the joint component to the physics world through its record: enabling adds the joint, while
 * disabling or destruction removes it if a record exists. Setters work with or without a record,
 * storing the value and then calling Changed, which bumps the version and marks the world's
 * structure dirty when there is a record.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

ENGINE_COMPONENT(Engine::CharacterJoint)

namespace Engine {

CharacterJoint::~CharacterJoint() {
    if (record) record->impl->RemoveJoint(record);
}

void CharacterJoint::OnEnable() {
    RequirePhysics().AddJoint(this);
}

void CharacterJoint::OnDisable() {
    if (record) record->impl->RemoveJoint(record);
}

void CharacterJoint::Changed() {
    ++settingsVersion;
    if (record) record->impl->structureDirty = true;
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody = Ref<Rigidbody>(body);
    Changed();
}

void CharacterJoint::SetAnchor(const Vector3& value) {
    anchor = value;
    if (record) record->restTaken = false;
    Changed();
}

void CharacterJoint::SetAxis(const Vector3& value) {
    axis = value;
    if (record) record->restTaken = false;
    Changed();
}

void CharacterJoint::SetSwingAxis(const Vector3& value) {
    swingAxis = value;
    if (record) record->restTaken = false;
    Changed();
}

// Unlike the anchor and axis setters, this leaves restTaken alone, so new limits do not ask for a
// new rest pose.
void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwistLimit = low;
    highTwistLimit = high;
    Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1Limit = swing1;
    swing2Limit = swing2;
    Changed();
}

// A record alone is not enough, since it can exist while its constraint is null.
bool CharacterJoint::IsActive() const {
    return record && record->constraint != nullptr;
}

}  // namespace Engine

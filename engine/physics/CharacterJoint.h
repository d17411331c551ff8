#pragma once
// A ball-and-socket joint with twist and swing limits, for ragdolls. It sits on an object with a rigid
// body and ties that body to `connectedBody` (or to its current place in the world when none) at
// `anchor`. The twist axis is `axis`, the first swing axis `swingAxis` (both in the object's local
// space); twist may turn between the low and high limits, the swings up to their limits either way.
// The joined bodies do not collide with each other. The joint holds while at least one of its bodies is
// dynamic; the poses of both bodies when the joint enters the world with them (or when its anchor, axes
// or connected body change) are its rest pose.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Rigidbody;
struct JointRecord;

class CharacterJoint : public Component {
public:
    CharacterJoint() { SkipFrameCalls(); }
    ~CharacterJoint() override;

    // Changing the connected body rebuilds the joint (the rest pose is taken again).
    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);

    Vector3 Anchor() const { return anchor; }
    void SetAnchor(const Vector3& value);
    Vector3 Axis() const { return axis; }
    void SetAxis(const Vector3& value);
    Vector3 SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const Vector3& value);
    // Degrees.
    float LowTwistLimit() const { return lowTwistLimit; }
    float HighTwistLimit() const { return highTwistLimit; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return swing1Limit; }
    float Swing2Limit() const { return swing2Limit; }
    void SetSwingLimits(float swing1, float swing2);
    // Whether the joint currently holds in the simulation.
    bool IsActive() const;

    // The connected body is set from code (an authored reference to another object needs the scene's
    // reference codec, which the loader provides).
    template <class V>
    void Fields(V& v) {
        v("connectedBody", connectedBody);
        v("anchor", anchor);
        v("axis", axis);
        v("swingAxis", swingAxis);
        v("lowTwistLimit", lowTwistLimit);
        v("highTwistLimit", highTwistLimit);
        v("swing1Limit", swing1Limit);
        v("swing2Limit", swing2Limit);
    }

    // Internal to the physics module.
    JointRecord* record = nullptr;
    unsigned settingsVersion = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    // Authored.
    Vector3 anchor;                     // local point on this object (m, before scale)
    Vector3 axis = Vector3::Right();    // twist axis, local
    Vector3 swingAxis = Vector3::Up();  // first swing axis, local
    float lowTwistLimit = -20.0f;       // degrees
    float highTwistLimit = 70.0f;       // degrees
    float swing1Limit = 40.0f;          // degrees
    float swing2Limit = 40.0f;          // degrees
    // Runtime.
    Ref<Rigidbody> connectedBody;
};

}  // namespace Engine

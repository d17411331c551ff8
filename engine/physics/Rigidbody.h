#pragma once
// A rigid body: gives its object (and the colliders on it and its descendants, as one compound shape)
// mass and motion. Dynamic bodies are moved by the simulation and write their object's world pose after
// every physics step; writing the transform of a dynamic body teleports it (velocity kept). Kinematic
// bodies follow their object's transform at every step and push dynamic bodies without being pushed.
//
// The centre of mass is the volume-weighted centre of its colliders. Forces and accelerations
// accumulate for the next step; impulses and velocity changes alter the velocity at once. Calls made
// while the body is not in the world (disabled, inactive, kinematic for forces) do nothing.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct BodyRecord;

enum class ForceMode {
    Force,           // N, scaled by the step and divided by mass
    Acceleration,    // m/s^2, scaled by the step
    Impulse,         // N s, divided by mass, applied at once
    VelocityChange,  // m/s, applied at once
};
// Drawing only: with Interpolate the object's transform is blended between the last two steps each frame.
enum class RigidbodyInterpolation { None, Interpolate };
enum class CollisionDetectionMode { Discrete, ContinuousSpeculative };

class Rigidbody : public Component {
public:
    Rigidbody() { SkipFrameCalls(); }
    ~Rigidbody() override;

    // kg; values below 1e-4 are raised to it.
    float Mass() const { return mass; }
    void SetMass(float value);
    // Linear drag (1/s): each step the velocity is divided by (1 + drag * step). Negative reads as 0.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation = value; }
    CollisionDetectionMode CollisionDetection() const { return collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode value);

    // m/s and rad/s in world axes. Writes to a kinematic body are ignored; writes while the body is out of
    // the world are kept and applied when it enters.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    float Speed() const { return Velocity().Magnitude(); }

    // The object's world pose as the simulation holds it; writing teleports body and transform.
    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    // World centre of mass.
    Vector3 WorldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // `force` applied at the world point `position` (adds the matching torque about the centre of mass).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `centre`: magnitude force * (1 - d / radius) with d from the centre to the centre of
    // mass, nothing beyond the radius, no falloff when radius <= 0. The direction runs from the centre
    // lowered by `upwardsModifier` (m) toward the centre of mass, straight up when they coincide.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    template <class V>
    void Fields(V& v) {
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
        v("interpolation", interpolation);
        v("collisionDetection", collisionDetection);
    }

    // Internal to the physics module: the body's entry in the physics world while it is present.
    BodyRecord* record = nullptr;
    // Kept while out of the world.
    Vector3 pendingVelocity;
    Vector3 pendingAngularVelocity;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Authored.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
};

}  // namespace Engine

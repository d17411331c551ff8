#pragma once
// The capsule mover: a character's upright capsule moved by explicit displacements with collide-and-slide.
// It applies no gravity (the caller adds it to the displacement), climbs steps up to `stepOffset`, walks
// slopes up to `slopeLimit` and is blocked by steeper ones as by walls. It ignores triggers and the
// colliders of its own object and descendants, and collides with the layers the collision table gives
// its object's layer. Its capsule is a collider for rays and overlaps and rigid bodies collide with it,
// but it does not push them.
//
// The capsule is upright in world axes, centred at the object's position + `center`, and ignores the
// object's rotation and scale. It keeps up to `skinWidth` of space between itself and what it touches.
// Writing the object's transform teleports the mover: the next Move starts there. A disabled mover is no
// collider and its Move does nothing and returns None.
//
// A body at rest repeats the same move every frame (the same press toward the ground from the same place).
// After a move that left the capsule where it started, the mover keeps its result with a record of every
// collider the move's queries could have met; the same move again, while that record still matches, gives
// the kept result without sweeping.

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"

namespace Engine {

struct IMoverHitReceiver;

class CapsuleMover : public Collider {
public:
    CapsuleMover();
    ~CapsuleMover() override;

    // Moves by `displacement` (m, world axes), sliding along what it touches; writes the object's
    // position and returns where it was touched. Mover hit calls run before it returns. Deterministic.
    CollisionFlags Move(const Vector3& displacement);

    // Below in the last Move.
    bool IsGrounded() const { return HasFlag(lastFlags, CollisionFlags::Below); }
    CollisionFlags LastFlags() const { return lastFlags; }
    // Displacement actually made by the last Move divided by the frame time it ran in (0 when that was 0).
    Vector3 Velocity() const { return velocity; }

    // m, end to end including the caps; setting keeps the centre. Raised to at least twice the radius.
    float Height() const { return height; }
    void SetHeight(float value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& value);
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float value);
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float value);
    // Degrees from horizontal.
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float value);

    ColliderShape Shape() const override;

    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("skinWidth", skinWidth);
        v("stepOffset", stepOffset);
        v("slopeLimit", slopeLimit);
    }

private:
    void CallReceivers(const MoverHit* hits, int count);

    // Authored.
    Vector3 center;
    float radius = 0.5f;       // m
    float height = 2.0f;       // m
    float skinWidth = 0.05f;   // m
    float stepOffset = 0.3f;   // m
    float slopeLimit = 45.0f;  // degrees
    // Runtime.
    CollisionFlags lastFlags = CollisionFlags::None;
    Vector3 velocity;

    // The last move that left the capsule in place, with its result (CapsuleMover.cpp).
    struct StillMove;
    std::unique_ptr<StillMove> still;
    // The object's components as the hit calls last saw them, each with its hit receiver side or null, so
    // the calls need no type test while the component list stays the same.
    struct ReceiverEntry {
        Component* component = nullptr;
        Ref<Component> ref;
        IMoverHitReceiver* receiver = nullptr;
    };
    std::vector<ReceiverEntry> receivers;
    bool callingReceivers = false;
};

}  // namespace Engine

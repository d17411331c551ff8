#include "engine/animation/TwoBoneIK.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Bones shorter than this (m) give no usable angle: the position part of the solve is skipped.
constexpr float kMinBoneLength = 1e-5f;

}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const IKGoalState& goal,
                    const Vector3& bendHint) {
    if (goal.positionWeight > 0) {
        const Vector3 shoulder = upper.Position();
        const Vector3 elbow = lower.Position();
        const Vector3 hand = end.Position();
        const Vector3 target = Vector3::Lerp(hand, goal.position, goal.positionWeight);
        const float upperLength = (elbow - shoulder).Magnitude();
        const float lowerLength = (hand - elbow).Magnitude();
        if (upperLength > kMinBoneLength && lowerLength > kMinBoneLength) {
            // The elbow's inner angle that puts the hand at the target's distance from the shoulder (law of
            // cosines); out of reach it clamps to straight (pi) or fully folded (0).
            const float reach = (target - shoulder).Magnitude();
            const float cosine = (upperLength * upperLength + lowerLength * lowerLength - reach * reach) /
                                 (2.0f * upperLength * lowerLength);
            const float inner = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f));

            // The bend plane at the elbow: toward the shoulder, and the side the hand lies on now (the elbow
            // sits on the other side of the shoulder-hand line). A straight limb takes the side opposite
            // the hint, so its elbow goes toward the hint.
            const Vector3 toShoulder = (shoulder - elbow) / upperLength;
            const Vector3 forearm = hand - elbow;
            Vector3 side = forearm - toShoulder * Vector3::Dot(forearm, toShoulder);
            if (side.SqrMagnitude() < 1e-10f * lowerLength * lowerLength)
                side = Vector3::ProjectOnPlane(bendHint, toShoulder) * -1.0f;
            if (side.SqrMagnitude() < 1e-12f) side = Vector3::AnyPerpendicular(toShoulder);
            side = side.Normalized();

            const Vector3 bentForearm = (toShoulder * std::cos(inner) + side * std::sin(inner)) * lowerLength;
            lower.SetRotation(Quaternion::FromToRotation(forearm, bentForearm) * lower.Rotation());
            // Then the whole limb turns about the shoulder so the hand lies on the line to the target.
            const Vector3 reached = end.Position();
            upper.SetRotation(Quaternion::FromToRotation(reached - shoulder, target - shoulder) *
                              upper.Rotation());
        }
    }
    if (goal.rotationWeight > 0)
        end.SetRotation(Quaternion::Slerp(end.Rotation(), goal.rotation, goal.rotationWeight));
}

}  // namespace Engine

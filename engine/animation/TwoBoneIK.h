#pragma once
// Analytic inverse kinematics for a two-bone limb (upper arm, forearm, hand): the animator's hand IK pass
// uses it to pull each hand toward its goal. The solve turns the upper and the middle bone only (their
// world rotations), never moves a bone's position and never changes lengths, so the pose keeps its
// proportions; the end bone's rotation is then turned toward the goal rotation.
//
// - A reachable goal is met exactly (to float precision) at position weight 1.
// - An unreachable goal (farther than the two lengths together) straightens the limb and points it at the
//   goal; one closer than the lengths' difference folds it as far as it goes.
// - The limb bends in the plane of its current pose, so the elbow stays on the side it was on; a straight
//   limb bends toward `bendHint` (a world direction; ignored when parallel to the limb).
// - Weights blend: the position goal is the point weight of the way from the end bone to the goal, the
//   rotation the spherical blend from the end bone's rotation by its weight. Weights of 0 leave the limb.
//
// `lower` must be a descendant of `upper` and `end` of `lower`. Deterministic; main thread only.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;
struct IKGoalState;

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const IKGoalState& goal,
                    const Vector3& bendHint);

}  // namespace Engine

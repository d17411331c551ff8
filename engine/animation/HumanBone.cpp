/*
 * Turns a bone value into its fixed text name by indexing a constant table. The table is built at
 * compile time and holds string literals, so the returned pointer stays valid for the whole run
 * and the caller never frees it. A value outside the table gives an empty string rather than null.
 */
#include "engine/animation/HumanBone.h"

#include <array>

namespace Engine {

const char* HumanBoneName(HumanBone bone) {
    // Names sit in enumerator order: value 0 gives "Hips" and value 10 gives "Head". Too many
    // names fail to compile, but too few leave null pointers at the end.
    static constexpr std::array<const char*, static_cast<std::size_t>(HumanBone::Count)> kNames = {
        "Hips",
        "LeftUpperLeg",
        "RightUpperLeg",
        "LeftLowerLeg",
        "RightLowerLeg",
        "LeftFoot",
        "RightFoot",
        "Spine",
        "Chest",
        "Neck",
        "Head",
        "LeftShoulder",
        "RightShoulder",
        "LeftUpperArm",
        "RightUpperArm",
        "LeftLowerArm",
        "RightLowerArm",
        "LeftHand",
        "RightHand",
        "LeftToes",
        "RightToes",
        "LeftEye",
        "RightEye",
        "Jaw",
        "LeftThumbProximal",
        "LeftThumbIntermediate",
        "LeftThumbDistal",
        "LeftIndexProximal",
        "LeftIndexIntermediate",
        "LeftIndexDistal",
        "LeftMiddleProximal",
        "LeftMiddleIntermediate",
        "LeftMiddleDistal",
        "LeftRingProximal",
        "LeftRingIntermediate",
        "LeftRingDistal",
        "LeftLittleProximal",
        "LeftLittleIntermediate",
        "LeftLittleDistal",
        "RightThumbProximal",
        "RightThumbIntermediate",
        "RightThumbDistal",
        "RightIndexProximal",
        "RightIndexIntermediate",
        "RightIndexDistal",
        "RightMiddleProximal",
        "RightMiddleIntermediate",
        "RightMiddleDistal",
        "RightRingProximal",
        "RightRingIntermediate",
        "RightRingDistal",
        "RightLittleProximal",
        "RightLittleIntermediate",
        "RightLittleDistal",
        "UpperChest",
    };
    // As an unsigned index a negative value becomes huge, so one comparison covers both ends.
    const auto index = static_cast<std::size_t>(bone);
    return index < kNames.size() ? kNames[index] : "";
}

}  // namespace Engine

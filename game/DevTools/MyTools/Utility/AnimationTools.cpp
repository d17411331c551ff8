/*
 * Passes each call unchanged to the function of the same name in Utility::Animation and keeps no
 * state of its own. The behaviour lives there, including the rule that a null animator is ignored,
 * so a change made there reaches callers of both classes.
 */
#include "DevTools/MyTools/Utility/AnimationTools.h"

#include "DevTools/MyTools/Utility/Utility.h"

namespace Client::DevTools::MyTools {

void AnimationTools::ResetAnimator(Engine::Animator* animator) {
    Utility::Animation::ResetAnimator(animator);
}
void AnimationTools::SetAnimation(Engine::Animator* animator, std::uint32_t animation, int randomAnimation,
                                  std::string_view animationRandom) {
    // Has no effect while the animator's bool with this id reads true; otherwise it sets the
    // integer, if named, and then the trigger.
    Utility::Animation::SetAnimation(animator, animation, randomAnimation, animationRandom);
}
void AnimationTools::SetAnimationSpeed(Engine::Animator* animator, std::string_view multiplierName,
                                       float speed) {
    Utility::Animation::SetAnimationSpeed(animator, multiplierName, speed);
}
void AnimationTools::SetAnimationBool(Engine::Animator* animator, std::string_view stateName, bool state) {
    Utility::Animation::SetAnimationBool(animator, stateName, state);
}
void AnimationTools::SetAnimationNumber(Engine::Animator* animator, std::string_view stateName, int num) {
    Utility::Animation::SetAnimationNumber(animator, stateName, num);
}
void AnimationTools::ResetAnimationTrigger(Engine::Animator* animator, std::uint32_t animation) {
    Utility::Animation::ResetAnimationTrigger(animator, animation);
}

}  // namespace Client::DevTools::MyTools

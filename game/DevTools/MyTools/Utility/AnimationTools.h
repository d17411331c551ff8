/*
 * Offers static animator calls that take the animator by pointer, so a forward declaration is
 * enough and including this header does not pull in the animator's own.
 */
#pragma once
// Animator shortcuts, the same as Utility::Animation without the blend pick.

#include <cstdint>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Client::DevTools::MyTools {

class AnimationTools {
public:
    AnimationTools() = delete;
    static void ResetAnimator(Engine::Animator* animator);
    // With the default empty animationRandom no integer parameter is written, and randomAnimation
    // is then ignored.
    static void SetAnimation(Engine::Animator* animator, std::uint32_t animation, int randomAnimation = 0,
                             std::string_view animationRandom = {});
    static void SetAnimationSpeed(Engine::Animator* animator, std::string_view multiplierName, float speed);
    static void SetAnimationBool(Engine::Animator* animator, std::string_view stateName, bool state);
    static void SetAnimationNumber(Engine::Animator* animator, std::string_view stateName, int num);
    static void ResetAnimationTrigger(Engine::Animator* animator, std::uint32_t animation);
};

}  // namespace Client::DevTools::MyTools

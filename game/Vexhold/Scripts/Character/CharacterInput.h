#pragma once
// The local player's per-frame input record, on the player's body beside its hub. Every frame it takes the
// move stick's direction, the jump button and the look area's delta from the touch hub, scales the look by
// the aim factor while the weapon sight is up, and adds the aim assist: a pull of the view toward the aim
// point of the visible opponent nearest the screen centre.
//
// Units: moveInput is the stick direction (x right, y forward, length at most 1); lookInput is degrees of
// yaw (x, right positive) and pitch (y, up positive) for this frame; the assist pull is per frame too.
//
// The touch scheme has no sprint, crouch or lean control: the raw sprint flags, crouch and the lean flags
// are never set by the game, so the derived sprint flags stay false; the derivation is kept all the same.
// Without a touch hub (menus, scene changes) move, jump and look keep their last values; addedLookValue is
// cleared every frame and is not added to the look (camera recoil hands it in; the view does not follow).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Quenra::Vexhold {

class Actor;
class CharacterManager;

class CharacterInput : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("toggleAim", toggleAim);
    }

    // Adds a look kick (camera recoil) to addedLookValue.
    void AddLookValue(Engine::Vector2 value) { addedLookValue += value; }
    // True when the first thing the ray from this body toward `actor`'s view point meets, skipping the
    // player's side and other opponents, is `actor` itself; false when a map object blocks it first.
    bool IsActorInSight(Actor* actor) const;

    // Authored: the aim control toggles aiming instead of holding it (read by the per-item input flags).
    bool toggleAim = false;

    // Runtime, read by the movement controller, weapon motion, camera effects and the firearm.
    Engine::Ref<CharacterManager>
        characterManager;                    // the hub on the same object, found before the first frame
    Engine::Ref<Engine::Camera> mainCamera;  // projection for the aim assist, found on the first frame
    Engine::Vector2 moveInput;               // stick direction
    Engine::Vector2 lookInput;               // degrees this frame
    bool sprintInput = false;
    bool tacticalSprintInput = false;
    bool rawTacticalSprintInput = false;
    bool jumpInput = false;  // the jump button is held
    bool crouchInput = false;
    bool leanRightInput = false;
    bool leanLeftInput = false;
    Engine::Vector2 addedLookValue;  // recoil kick handed in this frame (vertical, horizontal)
    bool rawSprintInput = false;
    float cameraSensitivityMultiplier = 1.0f;  // factor on the look delta (the aim factor while sighted)
    Engine::Vector3 centerScreenPoint;         // the screen centre in pixels (depth 0), taken once

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void OnWeaponSightActivated();
    void OnWeaponSightDeactivated();
    void UpdateSprintFlags();
    void UpdateLook();
    void ApplyAimAssist();

    // An opponent the aim assist could pull toward: its aim point nearest the centre, found without a
    // sight ray.
    struct AimCandidate {
        Actor* body = nullptr;
        float distance = 0.0f;   // of its point from the centre, pixels with the depth counted
        Engine::Vector3 screen;  // that point on the screen
        bool pulls = false;      // its offset lies within the assist radius
    };

    bool subscribed = false;
    std::vector<AimCandidate> aimCandidates;  // this frame's, kept for its capacity
};

}  // namespace Quenra::Vexhold

#include "Vexhold/Scripts/Character/CharacterInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Constants.h"
#include "GameAssets/Scripts/EventBus.h"
#include "MobileInput/Scripts/InputParameters.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Physics.h"

ENGINE_COMPONENT(Quenra::Vexhold::CharacterInput)

namespace Quenra::Vexhold {

using Kettrel::MobileInput::InputParameters;
using Kettrel::MobileInput::MobileInputController;
using Morvent::EventBus;

void CharacterInput::OnFirstFrame() {
    characterManager = Engine::Ref<CharacterManager>(Owner()->GetComponent<CharacterManager>());
    EventBus::WeaponSightActivated.AddListener(this, &CharacterInput::OnWeaponSightActivated);
    EventBus::WeaponSightDeactivated.AddListener(this, &CharacterInput::OnWeaponSightDeactivated);
    subscribed = true;
}

void CharacterInput::OnDestroy() {
    // A component destroyed before its first frame has never added its listeners, so there is
    // nothing to remove.
    if (!subscribed) return;
    EventBus::WeaponSightActivated.RemoveListener(this, &CharacterInput::OnWeaponSightActivated);
    EventBus::WeaponSightDeactivated.RemoveListener(this, &CharacterInput::OnWeaponSightDeactivated);
}

void CharacterInput::OnWeaponSightActivated() {
    const InputParameters* tuning = InputParameters::Instance();
    // The factor is read once, when the sight comes up; without tuning data the look speed stays
    // unchanged.
    cameraSensitivityMultiplier = tuning != nullptr ? tuning->AimSensitivityMultiplier() : 1.0f;
}

void CharacterInput::OnWeaponSightDeactivated() {
    cameraSensitivityMultiplier = 1.0f;
}

void CharacterInput::OnFrame() {
    const MobileInputController* hub = MobileInputController::Instance();
    if (hub != nullptr) moveInput = hub->MoveDirection();
    UpdateSprintFlags();
    if (hub != nullptr) jumpInput = hub->isJumping;
    if (mainCamera.Get() == nullptr) {
        // Taken once; the centre is not recomputed when the screen size changes.
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            mainCamera = Engine::Ref<Engine::Camera>(camera);
            centerScreenPoint = camera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
        }
    }
    addedLookValue = Engine::Vector2::Zero();
    if (hub != nullptr) UpdateLook();
}

void CharacterInput::OnLateFrame() {
    // Left and right lean cancel each other, and either kind of sprint cancels both.
    if ((leanRightInput && leanLeftInput) || sprintInput || tacticalSprintInput) {
        leanRightInput = false;
        leanLeftInput = false;
    }
}

void CharacterInput::UpdateSprintFlags() {
    if (moveInput.y < 0.0f || crouchInput) {
        sprintInput = false;
        tacticalSprintInput = false;
    } else if (moveInput.y > 0.0f) {
        // Tactical sprint wins when both raw flags are set, so the two derived flags are never
        // true together. With moveInput.y at 0.4 and both raw flags on, tactical becomes true and
        // sprint false; a purely sideways stick, with y at 0, clears both.
        tacticalSprintInput = rawTacticalSprintInput;
        sprintInput = rawSprintInput && !tacticalSprintInput;
    } else {
        sprintInput = false;
        tacticalSprintInput = false;
    }
}

void CharacterInput::UpdateLook() {
    const MobileInputController* hub = MobileInputController::Instance();
    // The hub needs no null test here because OnFrame calls this method only when it has one. The
    // assist runs after this assignment since it subtracts from lookInput.
    lookInput = hub->LookDirection() * cameraSensitivityMultiplier;
    if (mainCamera.Get() == nullptr) return;
    ApplyAimAssist();
}

void CharacterInput::ApplyAimAssist() {
    const InputParameters* tuning = InputParameters::Instance();
    const Engine::Camera* camera = mainCamera.Get();
    if (tuning == nullptr || camera == nullptr) return;

    // Every living opponent's aim point nearest the centre, before any sight ray: the rays are the costly
    // part, and most frames no opponent is near enough the centre to need one.
    aimCandidates.clear();
    bool anyPulls = false;
    bool ordered = true;  // no distance is NaN, so distances can be ranked
    for (Actor* body : Morvent::Objects<Actor>::GetList()) {
        if (body == nullptr || body->TeamID() != 1 || body->IsDead()) continue;
        const Morvent::AI::AIActor* bot = body->AI();
        if (bot == nullptr) continue;
        AimCandidate candidate;
        candidate.body = body;
        bool found = false;
        for (const Engine::Ref<Engine::Transform>& point : bot->AimPoints()) {
            const Engine::Transform* aim = point.Get();
            if (aim == nullptr) continue;
            const Engine::Vector3 screen = camera->WorldToScreenPoint(aim->Position());
            if (screen.z < 0.0f) continue;
            // Depth counts against the centre's 0, so nearer points win at the same screen offset.
            const float distance = Engine::Vector3::Distance(screen, centerScreenPoint);
            if (!found || distance < candidate.distance) {
                found = true;
                candidate.distance = distance;
                candidate.screen = screen;
            }
        }
        if (!found) continue;
        // The pixel offset is multiplied by the screen's ratios to the reference screen.
        const Engine::Vector2 offset{
            (centerScreenPoint.x - candidate.screen.x) * Morvent::Constants::ScreenWidthAspect(),
            (centerScreenPoint.y - candidate.screen.y) * Morvent::Constants::ScreenHeightAspect()};
        candidate.pulls = !(offset.Magnitude() > tuning->AutoAimDistance());
        anyPulls = anyPulls || candidate.pulls;
        ordered = ordered && !std::isnan(candidate.distance);
        aimCandidates.push_back(candidate);
    }
    if (!anyPulls) return;

    // The view is pulled toward the seen opponent whose point is nearest the centre (the first in the
    // registry on a tie) when that point lies within the radius. Opponents are tried nearest first, so the
    // rays stop at the first one seen, or once no opponent left could pull.
    const AimCandidate* chosen = nullptr;
    if (ordered) {
        std::stable_sort(
            aimCandidates.begin(), aimCandidates.end(),
            [](const AimCandidate& a, const AimCandidate& b) { return a.distance < b.distance; });
        std::size_t pullsLeft = static_cast<std::size_t>(std::count_if(
            aimCandidates.begin(), aimCandidates.end(), [](const AimCandidate& c) { return c.pulls; }));
        for (const AimCandidate& candidate : aimCandidates) {
            if (pullsLeft == 0) return;
            if (IsActorInSight(candidate.body)) {
                chosen = &candidate;
                break;
            }
            if (candidate.pulls) --pullsLeft;
        }
    } else {
        // A NaN distance never ranks: the registry order decides, as every comparison with it is false.
        for (const AimCandidate& candidate : aimCandidates) {
            if (chosen != nullptr && !(candidate.distance < chosen->distance)) continue;
            if (IsActorInSight(candidate.body)) chosen = &candidate;
        }
    }
    if (chosen == nullptr || !chosen->pulls) return;
    const Engine::Vector2 offset{
        (centerScreenPoint.x - chosen->screen.x) * Morvent::Constants::ScreenWidthAspect(),
        (centerScreenPoint.y - chosen->screen.y) * Morvent::Constants::ScreenHeightAspect()};
    lookInput -= offset * tuning->AutoAimSpeed();
}

bool CharacterInput::IsActorInSight(Actor* actor) const {
    if (actor == nullptr) return false;
    const Engine::Transform* eye = actor->ViewPoint();
    if (eye == nullptr) return false;
    const Engine::Vector3 origin = GetTransform()->Position();
    const Engine::Vector3 line = eye->Position() - origin;
    // The hits nearest first, until one decides.
    auto walk = [actor](std::vector<Engine::RaycastHit> hits) -> std::optional<bool> {
        std::stable_sort(
            hits.begin(), hits.end(),
            [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) { return a.distance < b.distance; });
        for (const Engine::RaycastHit& hit : hits) {
            const Engine::SceneObject* object = hit.object;
            if (object == nullptr) return false;
            Actor* seen = object->GetComponentInParent<Actor>();
            if (seen == nullptr) seen = object->GetComponentInChildren<Actor>();
            if (seen == nullptr) return false;  // a map object blocks the line
            if (seen->TeamID() == 0) continue;  // the player's side does not block
            if (seen == actor) return true;
            // Another opponent does not block either.
        }
        return std::nullopt;
    };
    // Almost always decided before the view point (a body is entered before its eye), so the unbounded ray
    // is walked only when it is not; this margin past the eye changes how often, never the answer.
    constexpr float kMargin = 1.0f;
    if (std::optional<bool> near =
            walk(Engine::Physics::RaycastAllNearerThan(origin, line, line.Magnitude() + kMargin)))
        return *near;
    return walk(Engine::Physics::RaycastAll(origin, line)).value_or(false);
}

}  // namespace Quenra::Vexhold

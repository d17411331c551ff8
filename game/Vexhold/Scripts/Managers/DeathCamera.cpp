/*
 * Shows the surroundings of a body with the view turned to its killer, then rides along with
 * living bots. Enable places the camera and starts FollowRoutine, which waits two seconds,
 * attaches the camera to a random bot's pivot and listens for its Death. OnFollowedDied starts the
 * routine again, so the camera passes from bot to bot until Restore or until no candidate is
 * found. The Death subscription and `followed` are set and cleared together, and cachedParent is
 * where the camera returns.
 */
#include "Vexhold/Scripts/Managers/DeathCamera.h"

#include <vector>

#include "GameAssets/Scripts/AI/AIActor.h"
#include "GameAssets/Scripts/Common/Extensions.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Quenra::Vexhold::DeathCamera)

namespace Quenra::Vexhold {

void DeathCamera::OnCreate() {
    camera = Engine::Ref<Engine::Camera>(Owner()->GetComponent<Engine::Camera>());
    audioListener = Engine::Ref<Engine::AudioListener>(Owner()->GetComponent<Engine::AudioListener>());
    Disable();
}

bool DeathCamera::IsOn() const {
    const Engine::Camera* view = camera.Get();
    return view != nullptr && view->IsEnabled();
}

void DeathCamera::Disable() {
    if (Engine::Camera* view = camera.Get()) view->SetEnabled(false);
    if (Engine::AudioListener* listener = audioListener.Get()) listener->SetEnabled(false);
}

void DeathCamera::Enable(Actor* self, Actor* killer) {
    if (killer == nullptr || self == nullptr) return;
    Engine::Transform* view = GetTransform();
    const Engine::Vector3 r = Engine::Random::InsideUnitSphere();
    // The random shift is horizontal only. With a lookDistance of 4 and r = (0.5, 0.9, -0.25), the
    // camera moves by (2, 0, -1) before lookOffset is added.
    view->SetPosition(self->GetTransform()->Position() +
                      Engine::Vector3(r.x * lookDistance, 0.0f, r.z * lookDistance) + lookOffset);
    view->LookAt(killer->GetTransform()->Position());
    if (Engine::Camera* c = camera.Get()) c->SetEnabled(true);
    if (Engine::AudioListener* listener = audioListener.Get()) listener->SetEnabled(true);
    // A camera still riding a bot (no restore since) goes back first, so the parent cached is never a bot.
    if (followed.IsLive()) {
        StopFollowing();
        ReturnToCachedParent();
    }
    cachedParent = Engine::Ref<Engine::Transform>(view->Parent());
    followRoutine = Engine::StartRoutine(this, FollowRoutine());
}

// Leaves the camera and listener enabled; switching them off is the separate job of Disable.
void DeathCamera::Restore() {
    StopFollowing();
    ReturnToCachedParent();
}

// Stopping the routine first keeps a pending wait from attaching the camera to a bot after this
// cleanup.
void DeathCamera::StopFollowing() {
    followRoutine.Stop();
    if (Morvent::AI::AIActor* bot = followed.Get()) bot->Death.Remove(this, &DeathCamera::OnFollowedDied);
    followed.Reset();
}

void DeathCamera::ReturnToCachedParent() {
    Engine::SceneObject* parent = cachedParent.Get() != nullptr ? cachedParent->Owner() : nullptr;
    Owner()->SetParent(parent, true);
}

Engine::Routine DeathCamera::FollowRoutine() {
    co_await Engine::Wait::Seconds(2.0f);
    std::vector<Actor*> candidates;
    for (Actor* body : Morvent::Objects<Actor>::GetList()) {
        if (body == nullptr || body->IsMarked() || body->IsDead() || body->IsLocallyMine()) continue;
        if (body->TeamID() != 0) continue;
        candidates.push_back(body);
    }
    if (candidates.empty()) co_return;
    Actor* chosen = Morvent::Extensions::GetRandom(candidates);
    Morvent::AI::AIActor* bot = chosen->AI();
    // One body is picked without a second try; if it has no AI or pivot, the camera stays where it
    // is.
    if (bot == nullptr || bot->CameraPivot() == nullptr) co_return;
    Owner()->SetParent(bot->CameraPivot()->Owner(), false);
    GetTransform()->SetLocalPosition(Engine::Vector3());
    GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
    bot->Death.Add(this, &DeathCamera::OnFollowedDied);
    followed = Engine::Ref<Morvent::AI::AIActor>(bot);
}

void DeathCamera::OnFollowedDied() {
    if (Morvent::AI::AIActor* bot = followed.Get()) bot->Death.Remove(this, &DeathCamera::OnFollowedDied);
    // The bot is needed for Remove, so the reference is cleared only afterwards. The camera then
    // leaves the dead bot at once instead of riding it through the next two-second wait.
    followed.Reset();
    ReturnToCachedParent();
    followRoutine = Engine::StartRoutine(this, FollowRoutine());
}

}  // namespace Quenra::Vexhold

/*
 * Runs a kill tag's life from a countdown. Show fills the label, sets the timer and restarts the
 * animation; OnFrame fades the group in while the timer is positive and out afterwards, then
 * destroys the object unless it is a Counter. A copy needs its Show before its first OnFrame,
 * because a Message or Image still at timer 0 and alpha 0 is scheduled for removal at once.
 */
#include "Vexhold/Scripts/UI/KillTag.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::KillTag)

namespace Quenra::Vexhold {

void KillTag::OnCreate() {
    Engine::CanvasGroup* group = Owner()->GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = Owner()->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    animator = Engine::Ref<Engine::Animator>(Owner()->GetComponent<Engine::Animator>());
}

float KillTag::Alpha() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void KillTag::Show(Actor* killer, const std::string& killed) {
    const ActorManager* slot = killer != nullptr ? killer->GetActorManager() : nullptr;
    if (slot != nullptr) {
        if (type == KillFeedTagType::Counter) {
            if (Engine::Text* label = message.Get()) {
                const int kills = slot->Kills();
                // 1 gives "1 Kill" and 2 gives "2 Kills".
                label->SetText(std::to_string(kills) + " Kill" + (kills >= 2 ? "s" : ""));
            }
        }
        // Another kill while the counter is showing restarts the full time instead of adding to
        // it.
        timer = time;
    } else {
        Engine::Log::Warning("Killer has no actor manager kill is not counted and kill tag won't show up.");
    }
    if (type == KillFeedTagType::Message) {
        if (Engine::Text* label = message.Get()) {
            // A Message is timed here even when the killer has no actor manager; a Counter or
            // Image is not.
            timer = time;
            label->SetText("<color=#" + labelColor.ToHexRGB() + ">Eliminated <color=#" +
                           nameColor.ToHexRGB() + ">" + killed);
        }
    }
    if (Engine::Animator* a = animator.Get()) a->Play("Show", 0, 0.0f);
}

void KillTag::OnFrame() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    const float dt = Engine::Time::Delta();
    auto easeToward = [&](float target) {
        const float a = group->Alpha();
        // At fadeSpeed 10 a 0.02 s frame covers 0.2 of the remaining way; the clamp makes a frame
        // of 0.1 s or more land on the target instead of overshooting.
        group->SetAlpha(a + (target - a) * Engine::Mathf::Clamp01(dt * fadeSpeed));
    };
    if (timer <= 0.0f) {
        easeToward(0.0f);
        // The removing flag keeps the destruction from being scheduled again on the frames within
        // the 0.2 s wait.
        if (type != KillFeedTagType::Counter && group->Alpha() <= 0.1f && !removing) {
            removing = true;
            Engine::Destroy(Owner(), 0.2f);
        }
    }
    timer -= dt;
    if (timer > 0.0f) easeToward(1.0f);
}

}  // namespace Quenra::Vexhold

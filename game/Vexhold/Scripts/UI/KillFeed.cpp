/*
 * Turns one kill into feed elements and a sound. Show updates the persistent counter, builds a
 * line and a skull, tints them for a headshot, activates them and only then passes the kill to
 * each tag, which handles its own fading and removal. The counter, line, skull and sound are
 * independent: a missing one is skipped and the rest still work.
 */
#include "Vexhold/Scripts/UI/KillFeed.h"

#include "Vexhold/Scripts/Audio/Audio.h"
#include "Vexhold/Scripts/UI/KillTag.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Image.h"

ENGINE_COMPONENT(Quenra::Vexhold::KillFeed)

namespace Quenra::Vexhold {

namespace {

// A copy of `original` under `holder`, made inactive so its colour is set before it first shows.
KillTag* MakeTag(const std::shared_ptr<Engine::ObjectTemplate>& original, Engine::Transform* holder) {
    // Null means no template, no holder or no tag at the copy's root; callers test for it.
    if (original == nullptr || holder == nullptr) return nullptr;
    Engine::SceneObject* copy = Engine::Instantiate(original, holder->Owner());
    if (copy == nullptr) return nullptr;
    return copy->GetComponent<KillTag>();
}

}  // namespace

void KillFeed::OnCreate() {
    Engine::AudioSource* source = Owner()->AddComponent<Engine::AudioSource>();
    source->SetClip(killSFX);
    // The source must stay silent when added, since Show decides when the clip sounds.
    source->SetPlayOnCreate(false);
    source->SetSpatialBlend(0.0f);
    audioSource = Engine::Ref<Engine::AudioSource>(source);
}

void KillFeed::Show(Actor* killer, const std::string& killed, bool headshot) {
    if (KillTag* persistent = counter.Get()) persistent->Show(killer, killed);
    KillTag* line = MakeTag(Tag, tagsHolder.Get());
    KillTag* mark = MakeTag(skull, skullsHolder.Get());
    // A skull is tinted through its image, a line through its label, so each is handled
    // separately.
    if (mark != nullptr && headshot && mark->UpdateImageColors()) {
        if (Engine::Image* image = mark->Owner()->GetComponentInChildren<Engine::Image>(true))
            image->SetColor(headshotColor);
    }
    if (line != nullptr && headshot && line->UpdateImageColors()) {
        if (Engine::Text* label = line->Message()) label->SetColor(headshotColor);
    }
    // Both are active before their Show, which starts the animator.
    if (line != nullptr) line->Owner()->SetActive(true);
    if (mark != nullptr) mark->Owner()->SetActive(true);
    if (line != nullptr) line->Show(killer, killed);
    if (mark != nullptr) mark->Show(killer, killed);
    if (killSFX != nullptr && useSFX && Audio::SoundsEnabled()) {
        if (Engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(killSFX);
    }
}

}  // namespace Quenra::Vexhold

/*
 * Plays sound profiles through one audio source, added to a scene object on first use and kept
 * while it lives. The play methods all lead to StartPlay or StartOneShot, which differ in the clip
 * they leave on the source. Both first go through Prepare, which equips, copies the settings,
 * draws the pitch and starts the event routine, in that order. The source, target and profile are
 * shared state, so one play sets what later calls without a target use.
 */
#include "Vexhold/Scripts/Audio/Audio.h"

#include "GameAssets/Scripts/Audio/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace Quenra::Vexhold {

namespace {

// Calls the custom events of `profile` along a clip of `length` seconds played at `pitch`. Holds its own
// references, so it outlives the player that started it; it dies with the source it runs on.
Engine::Routine CustomEventsRoutine(std::shared_ptr<AudioProfile> profile, double length, float pitch) {
    // A 3 second clip at pitch 1.5 plays for 2 seconds, so an event at location 0.5 fires once
    // elapsed passes 1 second. The pitch is fixed at the start; a later UpdatePitch does not shift
    // these events.
    const double playingLength = length / pitch;  // seconds; both positive here
    double elapsed = 0.0;
    double previous = 0.0;
    // A location of 1 fires only when position exceeds 1, so the loop has to run beyond the
    // playing length; the extra second leaves room for that step.
    while (elapsed < playingLength + 1.0) {
        elapsed += Engine::Time::Delta();
        const double position = elapsed / playingLength;
        for (const AudioProfile::CustomAudioEvent& event : profile->customEvents) {
            // Half-open steps [previous, position) cover every location exactly once, also one that a
            // frame lands on exactly; a location of 0 or less never fires.
            if (event.location > 0.0f && previous <= event.location && event.location < position) {
                for (const AudioProfile::LocatedCall& call : event.onLocate) profile->Invoke(call);
            }
        }
        previous = position;
        co_await Engine::Wait::NextFrame();
    }
}

}  // namespace

bool Audio::SoundsEnabled() {
    const Morvent::Audio::AudioManager* manager = Morvent::Audio::AudioManager::Instance();
    return !manager || manager->IsSoundsEnabled();
}

void Audio::Equip(Engine::SceneObject* newTarget, const ProfilePtr& profile) {
    // While the source lives, the object passed here is ignored, so a play that names a different
    // object still sounds from the first one.
    if (audioSource) return;
    if (!newTarget) {
        Engine::Log::Error(
            "Audio: no object to carry the audio source; give the player a target to play on.");
        return;
    }
    target = newTarget;
    audioSource = newTarget->AddComponent<Engine::AudioSource>();
    audioProfile = profile;
    Update(profile);
}

void Audio::Apply(const ProfilePtr& profile, const ClipPtr& clip) {
    // Stored before the checks below, so a null profile is remembered too: the source then keeps
    // its earlier settings and RandomizedPitch falls back to 1.
    audioProfile = profile;
    Engine::AudioSource* source = audioSource.Get();
    if (!source || !profile) return;
    source->SetClip(clip);
    source->SetOutputAudioMixerGroup(profile->output);
    source->SetMute(profile->mute);
    source->SetBypassEffects(profile->bypassEffects);
    source->SetBypassListenerEffects(profile->bypassListenerEffects);
    source->SetBypassReverbZones(profile->bypassReverbZones);
    source->SetPlayOnCreate(profile->playOnCreate);
    source->SetLoop(profile->loop);
    source->SetPriority(profile->priority);
    source->SetVolume(profile->volume);
    source->SetPitch(profile->pitch);
    source->SetStereoPan(profile->stereoPan);
    source->SetSpatialBlend(profile->spatialBlend);
    source->SetReverbZoneMix(profile->reverbZoneMix);
    source->SetDopplerLevel(profile->dopplerLevel);
    source->SetSpread(profile->spread);
    source->SetRolloffMode(profile->volumeRolloff);
    source->SetMinDistance(profile->minDistance);
    source->SetMaxDistance(profile->maxDistance);
}

void Audio::Update(const ProfilePtr& profile) {
    Apply(profile, profile ? profile->clip : nullptr);
}

bool Audio::Prepare(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip) {
    Equip(newTarget, profile);
    // Equip returns early on a living source, so this call is what brings a changed profile or
    // clip onto it in later plays.
    Apply(profile, clip);
    if (!audioSource) return false;
    // Has to follow Apply, which writes the profile's plain pitch, and precede the events, which
    // are timed by the pitch read back from the source.
    RandomizePitch();
    InvokeCustomEvents(audioSource->Pitch(), clip);
    return true;
}

void Audio::InvokeCustomEvents(float pitch, const ClipPtr& clip) {
    if (!audioProfile || !clip) return;
    if (audioProfile->customEvents.empty()) return;
    // Nothing to locate without a playing length (a zero-length clip, or a pitch that holds the clip).
    if (!(clip->LengthSeconds() > 0.0) || !(pitch > 0.0f)) return;
    Engine::AudioSource* source = audioSource.Get();
    if (!source || source->IsMarked() || !source->Owner()->IsActiveInTree()) return;
    Engine::StartRoutine(source, CustomEventsRoutine(audioProfile, clip->LengthSeconds(), pitch));
}

void Audio::StartPlay(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip) {
    if (!Prepare(newTarget, profile, clip)) return;
    if (SoundsEnabled() && clip) audioSource->Play();
}

// Events follow the profile's clip even when another clip is heard: with a 2 second profile clip
// at pitch 1, an event at 0.5 fires just after 1 second, however short the one-shot is.
void Audio::StartOneShot(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip) {
    // The source keeps the profile's own clip; the one-shot plays over it.
    if (!Prepare(newTarget, profile, profile ? profile->clip : nullptr)) return;
    if (SoundsEnabled() && clip) audioSource->PlayOneShot(clip);
}

void Audio::Play(const ProfilePtr& profile) {
    StartPlay(target.Get(), profile, profile ? profile->clip : nullptr);
}

void Audio::Play(Engine::SceneObject* newTarget, const ProfilePtr& profile) {
    StartPlay(newTarget, profile, profile ? profile->clip : nullptr);
}

void Audio::Play(const ProfilePtr& profile, const ClipPtr& clip) {
    StartPlay(target.Get(), profile, clip);
}

void Audio::Play(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip) {
    StartPlay(newTarget, profile, clip);
}

void Audio::PlayOneShot(const ProfilePtr& profile) {
    StartOneShot(target.Get(), profile, profile ? profile->clip : nullptr);
}

void Audio::PlayOneShot(Engine::SceneObject* newTarget, const ProfilePtr& profile) {
    StartOneShot(newTarget, profile, profile ? profile->clip : nullptr);
}

void Audio::PlayOneShot(const ProfilePtr& profile, const ClipPtr& clip) {
    StartOneShot(target.Get(), profile, clip);
}

void Audio::PlayOneShot(Engine::SceneObject* newTarget, const ProfilePtr& profile, const ClipPtr& clip) {
    StartOneShot(newTarget, profile, clip);
}

void Audio::Pause() {
    if (Engine::AudioSource* source = audioSource.Get()) source->Pause();
}

void Audio::Unpause() {
    if (Engine::AudioSource* source = audioSource.Get()) source->UnPause();
}

void Audio::Stop() {
    if (Engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void Audio::UpdatePitch() {
    // Adds the source again if it is gone while the target still exists; without either, Equip
    // logs its error and the pitch step is skipped.
    Equip(target.Get(), audioProfile);
    Engine::AudioSource* source = audioSource.Get();
    if (!source || !audioProfile) return;
    source->SetPitch(Engine::Time::TimeScale() * audioProfile->pitch);
}

void Audio::RandomizePitch() {
    if (Engine::AudioSource* source = audioSource.Get()) source->SetPitch(RandomizedPitch());
}

float Audio::RandomizedPitch() {
    if (!audioProfile) return 1.0f;
    const float pitch = audioProfile->pitch;
    if (!audioProfile->dymaicPitch) return pitch;
    const float timeScale = Engine::Time::TimeScale();
    // With time scale 0.5, pitch 2 and pitchFactor 0.2 the draw lies between 1.0 and 1.4. The
    // plain pitch returned above is not scaled by time.
    return Engine::Random::Range(timeScale * pitch, (timeScale + audioProfile->pitchFactor) * pitch);
}

}  // namespace Quenra::Vexhold

/*
 * Plays one clip as a main voice, with any number of one-shots beside it, and keeps their playback
 * positions itself by the world's unscaled clock. Starting a voice hands it to the backend and
 * registers the source with the audio system. Each update then advances the positions, reports
 * clips that ran out, and sends the remaining voices fresh settings. Because positions move only
 * when voices are advanced, whatever changes the speed or the paused state must first settle the
 * time already played.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Engine::AudioSource)

namespace Engine {

namespace {

// `value` within [lo, hi]; a value that is not a number gives `fallback` (the setting's default).
float Clamped(float value, float lo, float hi, float fallback) {
    // The test must come first: std::clamp returns a not-a-number value unchanged. Infinities need
    // no test, they end at lo or hi.
    return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

// One counter serves all sources. It is raised before use, so ids begin at 1.
VoiceId NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

double Now() {
    const World* world = World::Current();
    return world ? world->GetClock().unscaledTime : 0.0;
}

}  // namespace

AudioSource::~AudioSource() {
    // Removed without a disable call (a world torn down, an object never activated): still end the voices.
    if (main || !oneShots.empty()) StopAll(Now());
}

// ---- settings ----

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    clip = std::move(value);
    // Only the main voice belongs to the old clip. One-shots hold their own clip and play on, and
    // the new clip stays silent until Play.
    if (main) {
        Audio::Backend().StopVoice(main->id, VoiceEnd::Stopped, Now());
        main.reset();
    }
}

int AudioSource::Priority() const {
    return std::clamp(priority, 0, 256);
}
void AudioSource::SetPriority(int value) {
    priority = std::clamp(value, 0, 256);
}
float AudioSource::Volume() const {
    return Clamped(volume, 0.0f, 1.0f, 1.0f);
}
void AudioSource::SetVolume(float value) {
    volume = Clamped(value, 0.0f, 1.0f, 1.0f);
}
float AudioSource::Pitch() const {
    return Clamped(pitch, 0.0f, 3.0f, 1.0f);
}
void AudioSource::SetPitch(float value) {
    // The time played so far counts at the old pitch.
    AdvanceAll(Now());
    // AdvanceAll has to run before this line because AdvanceVoice applies the current pitch to all
    // the time since the last update. With 0.5 s pending, going from pitch 1 to 2 would otherwise
    // move the voice by 1 s instead of 0.5 s.
    pitch = Clamped(value, 0.0f, 3.0f, 1.0f);
}
float AudioSource::StereoPan() const {
    return Clamped(stereoPan, -1.0f, 1.0f, 0.0f);
}
void AudioSource::SetStereoPan(float value) {
    stereoPan = Clamped(value, -1.0f, 1.0f, 0.0f);
}
float AudioSource::SpatialBlend() const {
    return Clamped(spatialBlend, 0.0f, 1.0f, 0.0f);
}
void AudioSource::SetSpatialBlend(float value) {
    spatialBlend = Clamped(value, 0.0f, 1.0f, 0.0f);
}
float AudioSource::ReverbZoneMix() const {
    return Clamped(reverbZoneMix, 0.0f, 1.1f, 1.0f);
}
void AudioSource::SetReverbZoneMix(float value) {
    reverbZoneMix = Clamped(value, 0.0f, 1.1f, 1.0f);
}
float AudioSource::DopplerLevel() const {
    return Clamped(dopplerLevel, 0.0f, 5.0f, 1.0f);
}
void AudioSource::SetDopplerLevel(float value) {
    dopplerLevel = Clamped(value, 0.0f, 5.0f, 1.0f);
}
float AudioSource::Spread() const {
    return Clamped(spread, 0.0f, 360.0f, 0.0f);
}
void AudioSource::SetSpread(float value) {
    spread = Clamped(value, 0.0f, 360.0f, 0.0f);
}
float AudioSource::MinDistance() const {
    // Infinity falls back to 1 as well, unlike in the maximum distance, where it is kept.
    return std::isfinite(minDistance) ? std::max(minDistance, 0.0f) : 1.0f;
}
void AudioSource::SetMinDistance(float value) {
    minDistance = std::isfinite(value) ? std::max(value, 0.0f) : 1.0f;
}
float AudioSource::MaxDistance() const {
    const float value = std::isnan(maxDistance) ? 500.0f : maxDistance;
    // The minimum wins only on reading; the stored value stays. A maximum of 5 reads as 10 while
    // the minimum is 10, and as 5 again once the minimum drops to 2, so the two can be set in
    // either order.
    return std::max(value, MinDistance());
}
void AudioSource::SetMaxDistance(float value) {
    maxDistance = std::isnan(value) ? 500.0f : std::max(value, 0.0f);
}

// Settings common to all voices of this source. The one-shot scale is left to SettingsOf and the
// velocity to Update.
VoiceSettings AudioSource::CurrentSettings() const {
    VoiceSettings s;
    s.volume = Volume();
    s.pitch = Pitch();
    s.loop = loop;
    s.mute = mute;
    s.bypassEffects = bypassEffects;
    s.bypassListenerEffects = bypassListenerEffects;
    s.bypassReverbZones = bypassReverbZones;
    s.priority = Priority();
    s.stereoPan = StereoPan();
    s.spatialBlend = SpatialBlend();
    s.reverbZoneMix = ReverbZoneMix();
    s.dopplerLevel = DopplerLevel();
    s.spread = Spread();
    // A custom curve is not authored anywhere, so custom falls back to the logarithmic law.
    s.rolloff =
        rolloffMode == AudioRolloffMode::Linear ? AudioRolloffMode::Linear : AudioRolloffMode::Logarithmic;
    s.minDistance = MinDistance();
    s.maxDistance = MaxDistance();
    if (const Transform* t = GetTransform()) s.position = t->Position();
    return s;
}

VoiceSettings AudioSource::SettingsOf(const Voice& voice, const VoiceSettings& base) const {
    VoiceSettings s = base;
    const bool isMain = main && main->id == voice.id;
    s.volume = base.volume * voice.volumeScale;
    // One-shots never loop, even when the source does.
    s.loop = isMain && base.loop;
    return s;
}

// ---- playback ----

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    const std::string name = Owner() ? Owner()->Name() : std::string("?");
    Log::Warning(std::string("AudioSource.") + what + " on '" + name +
                 "' does nothing: the source is disabled or its object is inactive.");
    return false;
}

AudioSource::Voice AudioSource::StartVoice(VoiceKind kind, std::shared_ptr<const AudioClip> voiceClip,
                                           float volumeScale) {
    const double now = Now();
    Voice voice;
    voice.id = NextVoiceId();
    voice.clip = std::move(voiceClip);
    // Counting starts here, so the first advance covers only the time since the start.
    voice.lastUpdate = now;
    voice.volumeScale = volumeScale;
    VoiceSettings settings = CurrentSettings();
    settings.volume *= volumeScale;
    // SettingsOf can't decide this yet: it knows the main voice by `main`, which Play assigns only
    // after this method returns.
    settings.loop = kind == VoiceKind::Play && loop;
    Audio::Backend().StartVoice(voice.id, kind, voice.clip, settings, 0.0, Owner()->Name(), now);
    AudioSystem::Get().Track(this);
    // The backend already knows the voice, so the caller must keep the result, or nothing could
    // advance or stop it later.
    return voice;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log::Warning("AudioSource.Play on '" + Owner()->Name() + "' does nothing: the source has no clip.");
        return;
    }
    // Playing again restarts the clip from the beginning; one-shots are not touched.
    if (main) {
        Audio::Backend().StopVoice(main->id, VoiceEnd::Stopped, Now());
        main.reset();
    }
    main = StartVoice(VoiceKind::Play, clip, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShotClip) {
        Log::Warning("AudioSource.PlayOneShot on '" + Owner()->Name() +
                     "' does nothing: the clip is missing.");
        return;
    }
    oneShots.push_back(StartVoice(VoiceKind::OneShot, std::move(oneShotClip), Clamped(volumeScale, 0, 1, 1)));
}

bool AudioSource::IsPlaying() const {
    if (main && !main->paused) return true;
    return std::any_of(oneShots.begin(), oneShots.end(), [](const Voice& v) { return !v.paused; });
}

bool AudioSource::IsPaused() const {
    // The main voice decides alone. If a one-shot starts after Pause, IsPaused and IsPlaying are
    // both true.
    if (main) return main->paused;
    return !oneShots.empty() && oneShots.front().paused;
}

void AudioSource::Stop() {
    StopAll(Now());
}

void AudioSource::StopAll(double now) {
    AudioBackend& backend = Audio::Backend();
    if (main) backend.StopVoice(main->id, VoiceEnd::Stopped, now);
    for (const Voice& v : oneShots) backend.StopVoice(v.id, VoiceEnd::Stopped, now);
    main.reset();
    oneShots.clear();
}

void AudioSource::Pause() {
    const double now = Now();
    // Settles the time up to now, since a paused voice gains no position for it later. Voices
    // whose clip has run out are dropped here and not paused.
    AdvanceAll(now);
    AudioBackend& backend = Audio::Backend();
    auto pause = [&](Voice& v) {
        if (v.paused) return;
        v.paused = true;
        backend.PauseVoice(v.id, true, now);
    };
    if (main) pause(*main);
    for (Voice& v : oneShots) pause(v);
}

void AudioSource::UnPause() {
    const double now = Now();
    AudioBackend& backend = Audio::Backend();
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        // Leaves the paused time out of the next advance.
        v.lastUpdate = now;
        backend.PauseVoice(v.id, false, now);
    };
    if (main) resume(*main);
    for (Voice& v : oneShots) resume(v);
}

// Moves one voice up to `now`. On false the backend has already been told of the end, and the
// caller must drop the voice.
bool AudioSource::AdvanceVoice(Voice& voice, bool looping, double now) {
    const double elapsed = now - voice.lastUpdate;
    const double from = voice.lastUpdate;
    voice.lastUpdate = now;
    const double length = voice.clip ? voice.clip->LengthSeconds() : 0.0;
    const double speed = Pitch();
    if (voice.paused) return true;
    if (elapsed > 0 && speed > 0) {
        const double to = voice.position + elapsed * speed;
        if (looping) {
            // The remainder keeps the loop in step across long updates: from 1.5 s in a 2 s clip,
            // 1 s at pitch 1 gives 2.5, which wraps to 0.5.
            voice.position = length > 0 ? std::fmod(to, length) : 0.0;
            return true;
        }
        if (to < length) {
            voice.position = to;
            return true;
        }
        // The clip ran out between the last update and now: end at that moment.
        const double endsAt = from + (length - voice.position) / speed;
        voice.position = length;
        // For a 2 s clip at 1.5 s, pitch 2, last updated at 10 and now 11, the end is 10 + 0.5 / 2
        // = 10.25. The clamp keeps the reported time within this step.
        Audio::Backend().StopVoice(voice.id, VoiceEnd::Ended, std::clamp(endsAt, from, now));
        return false;
    }
    // Reached when no time has passed or the pitch is 0.
    if (!looping && voice.position >= length) {
        // An empty clip ends at once.
        Audio::Backend().StopVoice(voice.id, VoiceEnd::Ended, from);
        return false;
    }
    return true;
}

void AudioSource::AdvanceAll(double now) {
    if (main && !AdvanceVoice(*main, loop, now)) main.reset();
    // The predicate does the advancing itself, so each one-shot moves once and ended ones are
    // removed in the same pass.
    std::erase_if(oneShots, [&](Voice& v) { return !AdvanceVoice(v, false, now); });
}

bool AudioSource::Update(AudioBackend& backend, double now, float unscaledDelta) {
    // Must come before the settings are sent, so that ended voices get no update.
    AdvanceAll(now);
    if (!main && oneShots.empty()) {
        // Otherwise the next voice would get a velocity from wherever the source was when it last
        // played.
        hasLastPosition = false;
        return false;
    }
    VoiceSettings base = CurrentSettings();
    // Moving 2 units in 0.5 s gives 4 units per second. The first update after silence has no
    // earlier position and leaves the default velocity.
    if (hasLastPosition && unscaledDelta > 0) base.velocity = (base.position - lastPosition) / unscaledDelta;
    lastPosition = base.position;
    hasLastPosition = true;
    if (main) backend.UpdateVoice(main->id, SettingsOf(*main, base));
    for (const Voice& v : oneShots) backend.UpdateVoice(v.id, SettingsOf(v, base));
    return true;
}

// ---- lifecycle ----

void AudioSource::OnEnable() {
    // OnDisable discards the voices, so enabling again starts the clip from the beginning and does
    // not resume it.
    if (playOnCreate && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine

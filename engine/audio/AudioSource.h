#pragma once
// An audio source: plays its clip, and one-shots that overlap it, at its object's position. Playback runs on
// the world's unscaled clock and advances at every audio update (step 8 of the frame, after the late-frame
// calls): a non-looping clip ends when its position reaches the clip's length, that is length / pitch
// seconds after it started at a steady pitch; pitch 0 holds the position and the source keeps playing.
//
// Lifecycle: with "play on create" set, the source starts when it is enabled on an active object — at its
// creation call, or at the activation of an inactive copy, and again at every later activation. A source
// whose object becomes inactive, or that is disabled or destroyed, stops (its one-shots too).
//
// Settings changed while playing reach the backend at the next audio update; a pitch change takes effect
// from the moment it is made. Only the pose comes from the transform; everything else is authored here.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioBackend;

class AudioSource : public Component {
public:
    AudioSource() { SkipFrameCalls(); }
    ~AudioSource() override;

    // ---- Playback ----
    // Starts the clip from its start; a playing or paused clip restarts (one-shots keep playing). Needs a
    // clip and the source enabled on an active object: otherwise logs a warning and plays nothing.
    void Play();
    // Plays `clip` once over whatever the source plays, with the source's current settings and its volume
    // times `volumeScale` (0..1). Same conditions as Play; a null clip logs a warning.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source. Nothing happens when nothing plays.
    void Stop();
    // Pause holds the clip and the one-shots where they are; UnPause continues them. Play after Pause
    // restarts from the start.
    void Pause();
    void UnPause();

    // The source sounds: its clip or a one-shot has started and is not stopped, ended or paused. Stays true
    // while pitch 0 holds the position.
    bool IsPlaying() const;
    // Paused by Pause and not yet continued.
    bool IsPaused() const;
    // Seconds into the clip as of the last audio update (0 when the clip does not play).
    float Time() const { return main ? static_cast<float>(main->position) : 0.0f; }
    // One-shots still playing.
    int OneShotCount() const { return static_cast<int>(oneShots.size()); }

    // ---- Authored settings ----
    // Setting another clip stops the playing one.
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<AudioClip> value);
    // Accepted and kept; mixing groups have no effect on playback.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return outputAudioMixerGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> value) {
        outputAudioMixerGroup = std::move(value);
    }
    bool Mute() const { return mute; }
    void SetMute(bool value) { mute = value; }
    bool BypassEffects() const { return bypassEffects; }
    void SetBypassEffects(bool value) { bypassEffects = value; }
    // Skips the listener's filters (low-pass, high-pass, reverb).
    bool BypassListenerEffects() const { return bypassListenerEffects; }
    void SetBypassListenerEffects(bool value) { bypassListenerEffects = value; }
    bool BypassReverbZones() const { return bypassReverbZones; }
    void SetBypassReverbZones(bool value) { bypassReverbZones = value; }
    bool PlayOnCreate() const { return playOnCreate; }
    void SetPlayOnCreate(bool value) { playOnCreate = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    // 0 (most important) .. 256; a backend short of voices silences the least important first.
    int Priority() const;
    void SetPriority(int value);
    // 0..1.
    float Volume() const;
    void SetVolume(float value);
    // Playback speed factor, 0..3 (1: as recorded; 0 holds).
    float Pitch() const;
    void SetPitch(float value);
    // -1 (left) .. 1 (right), for 2-D playback.
    float StereoPan() const;
    void SetStereoPan(float value);
    // 0 (2-D) .. 1 (fully positional).
    float SpatialBlend() const;
    void SetSpatialBlend(float value);
    // 0..1.1, the share sent to reverb.
    float ReverbZoneMix() const;
    void SetReverbZoneMix(float value);
    // 0..5, scales the pitch shift of relative motion.
    float DopplerLevel() const;
    void SetDopplerLevel(float value);
    // 0..360 degrees.
    float Spread() const;
    void SetSpread(float value);
    AudioRolloffMode RolloffMode() const { return rolloffMode; }
    void SetRolloffMode(AudioRolloffMode value) { rolloffMode = value; }
    // World units. The minimum is >= 0; the maximum is at least the minimum.
    float MinDistance() const;
    void SetMinDistance(float value);
    float MaxDistance() const;
    void SetMaxDistance(float value);

    // The settings a voice of this source plays with now (clamped), at the transform's world position.
    VoiceSettings CurrentSettings() const;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("outputAudioMixerGroup", outputAudioMixerGroup);
        v("mute", mute);
        v("bypassEffects", bypassEffects);
        v("bypassListenerEffects", bypassListenerEffects);
        v("bypassReverbZones", bypassReverbZones);
        v("playOnCreate", playOnCreate);
        v("loop", loop);
        v("priority", priority);
        v("volume", volume);
        v("pitch", pitch);
        v("stereoPan", stereoPan);
        v("spatialBlend", spatialBlend);
        v("reverbZoneMix", reverbZoneMix);
        v("dopplerLevel", dopplerLevel);
        v("spread", spread);
        v("rolloffMode", rolloffMode);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;    // seconds into the clip
        double lastUpdate = 0;  // unscaled time the position was last advanced to
        float volumeScale = 1;  // one-shots
        bool paused = false;
    };

    bool CanPlay(const char* what) const;
    Voice StartVoice(VoiceKind kind, std::shared_ptr<const AudioClip> voiceClip, float volumeScale);
    VoiceSettings SettingsOf(const Voice& voice, const VoiceSettings& base) const;
    // Moves every voice to `now`; voices whose clip ran out end (returns false for them).
    bool AdvanceVoice(Voice& voice, bool looping, double now);
    void AdvanceAll(double now);
    void StopAll(double now);
    // Called by the audio system at every audio update. Returns whether anything still plays.
    bool Update(AudioBackend& backend, double now, float unscaledDelta);

    // Authored (asset fields by resource path).
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool playOnCreate = false;
    bool loop = false;
    int priority = 128;
    float volume = 1.0f;
    float pitch = 1.0f;
    float stereoPan = 0.0f;
    float spatialBlend = 0.0f;
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;
    float spread = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;    // world units
    float maxDistance = 500.0f;  // world units

    // Runtime, not saved.
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    Vector3 lastPosition;
    bool hasLastPosition = false;
};

}  // namespace Engine

#pragma once
// The OpenAL Soft backend: plays voices on an output device, with the listener's low-pass, high-pass and
// reverb filters through the EFX extension when the device has it (without it sound plays unfiltered).
//
// Device sources are pooled (at most kMaxSources); when none is free a new voice takes the source of the
// least important playing voice (higher priority number) if it is more important itself, else it stays
// silent. A silenced voice keeps its place in the audio model and ends on time, but is not heard again.
// 2-D voices (spatial blend below 0.5) play beside the listener, panned by their stereo pan; positional
// voices use the source's distances and rolloff. Clips of more than two channels are mixed down to stereo.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class OpenALAudioBackend final : public AudioBackend {
public:
    static constexpr int kMaxSources = 32;

    ~OpenALAudioBackend() override;

    // Opens the default output device. nullptr with `error` set when no device opens.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& error);
    // A device that mixes into memory instead of an output (see Render), at `frequency` Hz in stereo. Works
    // without sound hardware; nullptr with `error` set when the library lacks loopback rendering.
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int frequency, std::string& error);

    const char* Name() const override { return "OpenAL"; }
    void StartVoice(VoiceId id, VoiceKind kind, const std::shared_ptr<const AudioClip>& clip,
                    const VoiceSettings& settings, double position, const std::string& source,
                    double now) override;
    void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
    void PauseVoice(VoiceId id, bool paused, double now) override;
    void StopVoice(VoiceId id, VoiceEnd why, double now) override;
    void SetListener(const ListenerPose& pose) override;
    void SetFilters(const ListenerFilters& filters, double now) override;
    void EndUpdate() override;
    // Pauses the device sources that play (alSourcePausev) and, on an output device that can, the device's
    // mixing itself (ALC_SOFT_pause_device); the return restarts the device and exactly the voices that
    // are to run.
    void SetSuspended(bool suspended) override;

    // Loopback devices: mixes the next `frames` frames of what plays, as interleaved left/right floats.
    // Empty for output devices.
    std::vector<float> Render(int frames);
    // The device name as the library reports it.
    std::string DeviceName() const;
    // Whether the EFX filters and reverb are available.
    bool HasEffects() const;
    // Voices that hold a device source which is playing now.
    int AudibleVoiceCount() const;
    // Whether the app is in the background (see AudioBackend::SetSuspended).
    bool Suspended() const;
    // Voices known to the backend (audible or silenced).
    int VoiceCount() const;

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace Engine

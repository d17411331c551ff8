#pragma once
// How the framework plays one sound: every setting an audio source takes, a random pitch range and calls at
// set positions of the clip. A shared configuration asset ("Presets/AudioProfiles/<Name>"), read and never
// written at run time; the players (Audio) copy it onto their sources.
//
//   {"type": "AudioProfile", "clip": "Sounds/Weapons/RifleShot", "volume": 0.8, "spatialBlend": 0,
//    "pitchFactor": 0.1, "customEvents": [{"location": 0.5, "onLocate": [{"message": "half way"}]}]}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSettings.h"
#include "engine/resources/Asset.h"

namespace Quenra::Vexhold {

class AudioProfile : public Engine::Asset {
public:
    // One authored call of a custom event. A profile is an asset, so its calls can reach only the profile
    // itself: "print" writes `message` to the debug log.
    struct LocatedCall {
        std::string operation = "print";
        std::string message;

        template <class V>
        void Fields(V& v) {
            v("operation", operation);
            v("message", message);
        }
    };

    // Calls made once when playback passes `location`, a fraction of the clip's playing length.
    struct CustomAudioEvent {
        CustomAudioEvent() = default;
        explicit CustomAudioEvent(float at) : location(at) {}

        float location = 0.5f;
        std::vector<LocatedCall> onLocate;

        template <class V>
        void Fields(V& v) {
            v("location", location);
            v("onLocate", onLocate);
        }
    };

    // Authored; the defaults are those of a new profile.
    std::shared_ptr<Engine::AudioClip> clip;
    std::shared_ptr<Engine::AudioMixerGroup> output;
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool playOnCreate = false;
    bool loop = false;
    int priority = 128;
    float volume = 1.0f;
    float pitch = 1.0f;  // base of the random pitch
    float stereoPan = 0.0f;
    float spatialBlend = 1.0f;  // 1 = fully positional
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;
    float spread = 0.0f;  // degrees
    Engine::AudioRolloffMode volumeRolloff = Engine::AudioRolloffMode::Custom;
    float minDistance = 1.0f;    // scene units
    float maxDistance = 500.0f;  // scene units
    bool dymaicPitch = true;     // enables the random pitch
    float pitchFactor = 0.2f;    // width of the random pitch range, as a fraction of `pitch`
    std::vector<CustomAudioEvent> customEvents;

    // Writes `message` to the debug log.
    void print(std::string_view message) const;
    // Runs one authored call; an unknown operation is logged as an error.
    void Invoke(const LocatedCall& call) const;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("output", output);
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
        v("volumeRolloff", volumeRolloff);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
        v("dymaicPitch", dymaicPitch);
        v("pitchFactor", pitchFactor);
        v("customEvents", customEvents);
    }
};

}  // namespace Quenra::Vexhold

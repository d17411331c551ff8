#pragma once
// Plain values shared by the audio components, the audio system and the backends: how a source's volume
// falls off with distance, the reverb presets, and the snapshots of a playing voice and of the listener
// that the system hands to the backend at every audio update.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Volume over distance for spatial sources. Custom without a curve behaves as Logarithmic.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Room presets of the listener's reverb filter. Off adds no reverb.
enum class AudioReverbPreset {
    Off = 0,
    Generic,
    PaddedCell,
    Room,
    Bathroom,
    Livingroom,
    Stoneroom,
    Auditorium,
    Concerthall,
    Cave,
    Arena,
    Hangar,
    CarpetedHallway,
    Hallway,
    StoneCorridor,
    Alley,
    Forest,
    City,
    Mountains,
    Quarry,
    Plain,
    ParkingLot,
    SewerPipe,
    Underwater,
    Drugged,
    Dizzy,
    Psychotic,
};
// Name of a preset ("StoneCorridor"); "Unknown" for values outside the enumeration.
const char* ReverbPresetName(AudioReverbPreset preset);

// Identifies one playing sound (a source's clip or one of its one-shots) across the system and the backend.
using VoiceId = std::uint64_t;

enum class VoiceKind { Play, OneShot };

// Everything a backend needs to render one voice, as of the current audio update. Values are already
// clamped to their ranges.
struct VoiceSettings {
    float volume = 1;  // 0..1, the one-shot scale included
    float pitch = 1;   // 0..3; 0 holds the position
    bool loop = false;
    bool mute = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    int priority = 128;      // 0 (most important) .. 256
    float stereoPan = 0;     // -1 (left) .. 1 (right)
    float spatialBlend = 0;  // 0 = 2-D .. 1 = fully positional
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;  // degrees
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float minDistance = 1;    // world units
    float maxDistance = 500;  // world units
    Vector3 position;         // world, from the source's transform
    Vector3 velocity;         // world units per second, from the position change over unscaled time
};

// The hearing listener's pose. `present` is false when no enabled listener exists (everything is silent).
struct ListenerPose {
    bool present = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
};

// The listener's filters as applied by the backend. Cut-offs in Hz; a missing or disabled filter reads as
// its neutral value (low-pass 22000, high-pass 10, reverb Off).
struct ListenerFilters {
    float lowPassCutoff = 22000;
    float highPassCutoff = 10;
    AudioReverbPreset reverb = AudioReverbPreset::Off;

    friend bool operator==(const ListenerFilters&, const ListenerFilters&) = default;
};

}  // namespace Engine

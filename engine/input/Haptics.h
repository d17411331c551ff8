#pragma once
// Short vibration patterns of the phone. A global switch (on by default; the game sets it from the saved
// vibration setting) gates every Play. Headless there is no device and Play does nothing.

namespace Engine {

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// The device that plays patterns; the platform backend (or a test) installs one.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticPreset preset) = 0;
};

namespace Haptics {

void SetEnabled(bool enabled);
bool IsEnabled();
// Plays the pattern on the installed device; does nothing while switched off or without a device.
void Play(HapticPreset preset);
// nullptr: no device. The caller keeps the device alive while installed.
void SetDevice(HapticsDevice* device);
HapticsDevice* Device();

}  // namespace Haptics
}  // namespace Engine

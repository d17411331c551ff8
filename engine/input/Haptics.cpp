/*
 * Holds the switch and an unowned device pointer in file-level variables; Play forwards a preset
 * only when both allow it and otherwise drops it.
 */
#include "engine/input/Haptics.h"

namespace Engine::Haptics {
namespace {
bool enabled = true;
HapticsDevice* device = nullptr;
}  // namespace

void SetEnabled(bool value) {
    enabled = value;
}

bool IsEnabled() {
    return enabled;
}

void Play(HapticPreset preset) {
    if (enabled && device) device->Play(preset);
}

void SetDevice(HapticsDevice* value) {
    device = value;
}

HapticsDevice* Device() {
    return device;
}

}  // namespace Engine::Haptics

/*
 * Reports listeners to the audio system as they switch on and off; the system, not the listener,
 * decides which one hears.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Engine::AudioListener)

namespace Engine {

AudioListener* AudioListener::Hearing() {
    AudioSystem* system = AudioSystem::Find();
    return system ? system->Hearing() : nullptr;
}

void AudioListener::OnEnable() {
    AudioSystem::Get().ListenerEnabled(this);
}

void AudioListener::OnDisable() {
    // Without a system there is nothing to tell.
    if (AudioSystem* system = AudioSystem::Find()) system->ListenerDisabled(this);
}

}  // namespace Engine

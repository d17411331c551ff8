/*
 * Registers the profile type as a JSON asset and runs its authored calls by matching the
 * operation's text.
 */
#include "Vexhold/Scripts/Audio/AudioProfile.h"

#include "engine/log/Log.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Quenra::Vexhold::AudioProfile)

namespace Quenra::Vexhold {

void AudioProfile::print(std::string_view message) const {
    Engine::Log::Info(message);
}

void AudioProfile::Invoke(const LocatedCall& call) const {
    // The comparison is exact and case-sensitive, so "Print" ends in the error below.
    if (call.operation == "print") {
        print(call.message);
        return;
    }
    Engine::Log::Error("AudioProfile '" + Name() + "': a custom event calls '" + call.operation +
                       "', which a profile does not have (only 'print').");
}

}  // namespace Quenra::Vexhold
